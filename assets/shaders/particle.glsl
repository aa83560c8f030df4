// Unlit particles and lines: vertex colour times "_TintColor" (doubled, so grey is neutral)
// times "_MainTex"; blended by alpha or added, as the shader table says.
#pragma property color _TintColor 0.5 0.5 0.5 0.5
#pragma property tex2D _MainTex white

#ifdef VERTEX
out vec4 v_Color;
out vec2 v_UV;
void main() {
    vec3 world = EngineWorldPosition();
    v_Color = a_Color;
    v_UV = EngineUV();
    gl_Position = EngineClipPosition(world);
}
#endif

#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_UV;
void main() {
    float mask = EngineSpriteMask(v_UV);
    vec4 c = 2.0 * v_Color * _TintColor;
#if !defined(LINE) && !defined(SPRITE)
    c *= texture(_MainTex, v_UV);
#endif
    c.a = clamp(c.a * mask, 0.0, 1.0);
    o_Color = c;
}
#endif
