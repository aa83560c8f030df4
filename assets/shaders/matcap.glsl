// Lit-sphere shading for surfaces: "_MatCap" looked up by the view-space normal, tinted by the
// mix of "_Color" and the vertex colours ("_ColorWeight") and scaled by "_Brightness"; cut by the
// world plane "_CutPlane" (n, d: n.p + d > 0 removed) when "_Cut" is 1.
#pragma instance color _Color 1 1 1 1
#pragma property tex2D _MatCap gray
#pragma property float _Brightness 1
#pragma property float _ColorWeight 0.5
#pragma property float _Cut 0
#pragma property vector _CutPlane 0 0 1 0

#ifdef VERTEX
out vec3 v_Normal;
out vec4 v_Color;
out vec4 v_Tint;
out vec3 v_World;
void main() {
    vec3 world = EngineWorldPosition();
    v_World = world;
    v_Normal = EngineWorldNormal();
    v_Color = a_Color;
    v_Tint = _Color;
    gl_Position = EngineClipPosition(world);
}
#endif

#ifdef FRAGMENT
in vec3 v_Normal;
in vec4 v_Color;
in vec4 v_Tint;
in vec3 v_World;
void main() {
    if (_Cut > 0.5 && dot(_CutPlane.xyz, v_World) + _CutPlane.w > 0.0) discard;
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    vec3 lit = texture(_MatCap, EngineMatCapUV(n, u_View)).rgb;
    vec4 base = mix(v_Tint, v_Color, clamp(_ColorWeight, 0.0, 1.0));
    o_Color = vec4(base.rgb * lit * 1.6 * _Brightness, base.a);
}
#endif
