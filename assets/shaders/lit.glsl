// Lit surfaces tinted by "_Color" and "_MainTex": the diffuse and standard shaders, their
// transparent and cut-out forms (ALPHA_CUTOUT), with a specular highlight under SPECULAR.
#pragma instance color _Color 1 1 1 1
#pragma property tex2D _MainTex white
#pragma property float _Cutoff 0.5
#pragma property color _SpecColor 0.2 0.2 0.2 1
#pragma property float _Glossiness 0.5
#pragma property float _Shininess 0.078125

#ifdef VERTEX
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_WorldPos = EngineWorldPosition();
    v_Normal = EngineWorldNormal();
    v_UV = EngineUV();
    v_Color = _Color;
    gl_Position = EngineClipPosition(v_WorldPos);
}
#endif

#ifdef FRAGMENT
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
void main() {
    float mask = EngineSpriteMask(v_UV);
    vec4 albedo = v_Color * texture(_MainTex, v_UV);
    albedo.a *= mask;
#ifdef ALPHA_CUTOUT
    if (albedo.a < _Cutoff) discard;
#endif
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    vec3 color = albedo.rgb * EngineDiffuse(n, v_WorldPos);
#ifdef SPECULAR
    float shininess = max(2.0, _Glossiness * 128.0 + _Shininess * 64.0);
    color += _SpecColor.rgb * EngineSpecular(n, v_WorldPos, shininess);
#endif
    o_Color = vec4(color, albedo.a);
}
#endif
