// Field lines: the line's colour with a bright pulse running along it; the pulse phase comes
// from "_Unsynchronize" and the build time "_timeOff", the position lookup texture tints it.
#pragma property tex2D _PosLookup white
#pragma property vector _MinPosLookup 0 0 0 0
#pragma property vector _WidthPosLookup 1 1 1 0
#pragma property float _Unsynchronize 0
#pragma property float _timeOff 0
#pragma instance color _Color 1 1 1 1

#ifdef VERTEX
out vec4 v_Color;
out vec2 v_UV;
void main() {
    vec3 world = EngineWorldPosition();
    v_Color = a_Color * _Color;
    v_UV = EngineUV();
    gl_Position = EngineClipPosition(world);
}
#endif

#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_UV;
void main() {
    float along = v_UV.x;  // EngineUV: x runs from 0 to 1 along a line, y across it
    vec3 place = texture(_PosLookup, vec2(along, 0.5)).rgb;
    float phase = along * 12.0 - (u_Time - _timeOff) * 2.0 + _Unsynchronize;
    float pulse = 0.35 + 0.65 * pow(0.5 + 0.5 * sin(phase * 6.2831853), 4.0);
    vec3 tint = mix(vec3(1.0), 0.6 + 0.4 * place, 0.3);
    o_Color = vec4(v_Color.rgb * tint * pulse, v_Color.a);
}
#endif
