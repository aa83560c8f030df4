// Depth only, for the shadow map of the directional light.
#ifdef VERTEX
void main() {
    gl_Position = EngineClipPosition(EngineWorldPosition());
}
#endif

#ifdef FRAGMENT
void main() {
    o_Color = vec4(1.0);
}
#endif
