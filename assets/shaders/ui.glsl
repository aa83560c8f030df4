// Textured, coloured quads for screen overlays (SCREEN: pixel coordinates) and world canvases.
#pragma property tex2D _MainTex white

#ifdef VERTEX
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = EngineClipPosition(EngineWorldPosition());
}
#endif

#ifdef FRAGMENT
in vec2 v_UV;
in vec4 v_Color;
void main() {
    o_Color = v_Color * texture(_MainTex, v_UV);
}
#endif
