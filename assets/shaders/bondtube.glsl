// Capped two-colour bond tubes drawn from one shared ring mesh. Each vertex of the mesh holds
// its ring's cap offset in a_Position.z (in radii), its ring radius in the length of
// a_Position.xy, its place along the bond in a_UV.x (0 at the first atom, 1 at the second) and
// its colour weight in a_UV.y. "_Tube" is (radius, bond length, cap length, 0) in the object's
// frame, whose +z runs from the first atom to the second.
#pragma instance color _Color 1 1 1 1
#pragma instance color _Color2 1 1 1 1
#pragma instance vector _Tube 0.1 1 0.1 0

#ifdef VERTEX
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec4 v_Color;
void main() {
    vec3 local = vec3(a_Position.xy * _Tube.x, a_Position.z * _Tube.z + a_UV.x * _Tube.y);
    v_WorldPos = (i_Model * vec4(local, 1.0)).xyz;
    // Tube objects are scaled evenly, so the model matrix turns normals as it turns directions.
    vec3 n = mat3(i_Model) * a_Normal;
    float len = length(n);
    v_Normal = len > 1e-8 ? n / len : vec3(0.0, 1.0, 0.0);
    v_Color = mix(_Color, _Color2, a_UV.y);
    gl_Position = EngineClipPosition(v_WorldPos);
}
#endif

#ifdef FRAGMENT
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec4 v_Color;
void main() {
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    vec3 color = v_Color.rgb * EngineDiffuse(n, v_WorldPos) + 0.15 * EngineSpecular(n, v_WorldPos, 32.0);
    o_Color = vec4(color, v_Color.a);
}
#endif
