// Sky box: the cube map "_Tex" seen from the camera, drawn behind everything.
#pragma property texCube _Tex gray
#pragma property color _Tint 0.5 0.5 0.5 0.5
#pragma property float _Exposure 1

#ifdef VERTEX
out vec3 v_Direction;
void main() {
    v_Direction = a_Position;
    vec4 clip = u_ViewProj * vec4(u_CameraPos + a_Position, 1.0);
    gl_Position = clip.xyww;
}
#endif

#ifdef FRAGMENT
in vec3 v_Direction;
void main() {
    vec3 c = texture(_Tex, v_Direction).rgb * _Tint.rgb * 2.0 * _Exposure;
    o_Color = vec4(c, 1.0);
}
#endif
