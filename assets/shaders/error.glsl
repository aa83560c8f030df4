// Drawn for materials whose shader could not be found or built: plain magenta, easy to spot.
#ifdef VERTEX
void main() {
    gl_Position = EngineClipPosition(EngineWorldPosition());
}
#endif

#ifdef FRAGMENT
void main() {
    o_Color = vec4(1.0, 0.0, 1.0, 1.0);
}
#endif
