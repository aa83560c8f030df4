// Meshes drawn in their vertex colours (tubes, cartoon ribbons), lit unless UNLIT.
#pragma instance color _Color 1 1 1 1

#ifdef VERTEX
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec4 v_Color;
out vec2 v_UV;
void main() {
    v_WorldPos = EngineWorldPosition();
    v_Normal = EngineWorldNormal();
    v_Color = a_Color * _Color;
    v_UV = EngineUV();
    gl_Position = EngineClipPosition(v_WorldPos);
}
#endif

#ifdef FRAGMENT
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec4 v_Color;
in vec2 v_UV;
void main() {
    float mask = EngineSpriteMask(v_UV);
#ifdef UNLIT
    o_Color = vec4(v_Color.rgb, v_Color.a * mask);
#else
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    vec3 diffuse, specular;
    EngineLight(n, v_WorldPos, 32.0, diffuse, specular);
    vec3 color = v_Color.rgb * diffuse + 0.15 * specular;
    o_Color = vec4(color, v_Color.a * mask);
#endif
}
#endif
