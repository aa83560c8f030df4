// Shader-drawn sticks between the world points "_TexPos1" and "_TexPos2": a hyperboloid of one
// sheet ray-cast inside a box stretched around the bond, writing its own depth. Its radius at
// each end is half the end's "_Rayon1" / "_Rayon2" times "_Scale"; "_Shrink" (0 to 0.9) narrows
// the waist in the middle. Each half shows its own colour ("_Color", "_Color2") and lit-sphere
// texture ("_MatCap", "_MatCap2"), scaled by "_Brightness" and darkened with distance when
// "_Attenuation" is 1.
#pragma instance color _Color 1 1 1 1
#pragma instance color _Color2 1 1 1 1
#pragma instance vector _TexPos1 0 0 0 0
#pragma instance vector _TexPos2 0 0 1 0
#pragma instance float _Rayon1 0.5
#pragma instance float _Rayon2 0.5
#pragma property tex2D _MatCap gray
#pragma property tex2D _MatCap2 gray
#pragma property float _Shrink 0.1
#pragma property float _Scale 1
#pragma property float _Brightness 1
#pragma property float _Attenuation 0

uniform vec3 u_CameraForward;

#ifdef VERTEX
out vec3 v_WorldPos;
flat out vec3 v_Start;
flat out mat3 v_Frame;
flat out vec4 v_Shape;   // length, r(z)^2 = A + B z + C z^2 as (A, B, C)
flat out vec4 v_Color1;
flat out vec4 v_Color2;
void main() {
    vec3 p1 = _TexPos1.xyz;
    vec3 p2 = _TexPos2.xyz;
    vec3 axis = p2 - p1;
    float len = length(axis);
    vec3 w = len > 1e-5 ? axis / len : vec3(0.0, 0.0, 1.0);
    vec3 helper = abs(w.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 u = normalize(cross(helper, w));
    vec3 v = cross(w, u);
    float scale = max(_Scale, 0.0);
    float r1 = max(_Rayon1 * 0.5 * scale, 1e-4);
    float r2 = max(_Rayon2 * 0.5 * scale, 1e-4);
    float waist = 0.5 * (r1 + r2) * (1.0 - clamp(_Shrink, 0.0, 0.9));
    // r(z)^2 through (0, r1), (len/2, waist), (len, r2); convex, so the ends are the widest.
    float L = max(len, 1e-5);
    float C = 2.0 * (r1 * r1 + r2 * r2 - 2.0 * waist * waist) / (L * L);
    float B = (r2 * r2 - r1 * r1) / L - C * L;
    float boxRadius = len > 1e-5 ? max(r1, r2) : 0.0;  // a stick of no length draws nothing
    v_WorldPos = 0.5 * (p1 + p2) + u * (a_Position.x * 2.0 * boxRadius) + v * (a_Position.y * 2.0 * boxRadius)
               + w * (a_Position.z * len);
    v_Start = p1;
    v_Frame = mat3(u, v, w);
    v_Shape = vec4(L, r1 * r1, B, C);
    v_Color1 = _Color;
    v_Color2 = _Color2;
    gl_Position = u_ViewProj * vec4(v_WorldPos, 1.0);
}
#endif

#ifdef FRAGMENT
in vec3 v_WorldPos;
flat in vec3 v_Start;
flat in mat3 v_Frame;
flat in vec4 v_Shape;
flat in vec4 v_Color1;
flat in vec4 v_Color2;
void main() {
    mat3 toLocal = transpose(v_Frame);
    bool orthographic = u_Proj[3][3] == 1.0;
    vec3 worldDir = orthographic ? normalize(u_CameraForward) : normalize(v_WorldPos - u_CameraPos);
    vec3 worldOrigin = orthographic ? v_WorldPos - worldDir * 4.0 * v_Shape.x : u_CameraPos;
    vec3 o = toLocal * (worldOrigin - v_Start);
    vec3 d = toLocal * worldDir;
    float L = v_Shape.x, A = v_Shape.y, B = v_Shape.z, C = v_Shape.w;
    // x^2 + y^2 = A + B z + C z^2 along the ray o + t d.
    float qa = d.x * d.x + d.y * d.y - C * d.z * d.z;
    float qb = 2.0 * (o.x * d.x + o.y * d.y) - B * d.z - 2.0 * C * o.z * d.z;
    float qc = o.x * o.x + o.y * o.y - A - B * o.z - C * o.z * o.z;
    float t = -1.0;
    if (abs(qa) < 1e-8) {
        if (abs(qb) > 1e-8) {
            float t0 = -qc / qb;
            float z0 = o.z + t0 * d.z;
            if (t0 > 0.0 && z0 >= 0.0 && z0 <= L) t = t0;
        }
    } else {
        float disc = qb * qb - 4.0 * qa * qc;
        if (disc < 0.0) discard;
        float s = sqrt(disc);
        float t0 = (-qb - s) / (2.0 * qa);
        float t1 = (-qb + s) / (2.0 * qa);
        if (t0 > t1) { float tmp = t0; t0 = t1; t1 = tmp; }
        float z0 = o.z + t0 * d.z;
        float z1 = o.z + t1 * d.z;
        if (t0 > 0.0 && z0 >= 0.0 && z0 <= L) t = t0;
        else if (t1 > 0.0 && z1 >= 0.0 && z1 <= L) t = t1;
    }
    if (t <= 0.0) discard;
    vec3 hit = o + d * t;
    vec3 world = v_Start + v_Frame * hit;
    vec4 clip = u_ViewProj * vec4(world, 1.0);
    float depth = clip.z / clip.w * 0.5 + 0.5;
    if (depth < 0.0 || depth > 1.0) discard;
    gl_FragDepth = depth;

    vec3 normal = normalize(v_Frame * vec3(2.0 * hit.x, 2.0 * hit.y, -B - 2.0 * C * hit.z));
    if (dot(normal, worldDir) > 0.0) normal = -normal;
    bool first = hit.z < 0.5 * L;
    vec2 uv = EngineMatCapUV(normal, u_View);
    vec3 lit = first ? texture(_MatCap, uv).rgb : texture(_MatCap2, uv).rgb;
    vec4 base = first ? v_Color1 : v_Color2;
    vec3 color = base.rgb * lit * 1.5 * _Brightness;
    if (_Attenuation > 0.5) {
        float scale = max(length(u_CameraPos), 1.0);
        color *= clamp(1.25 - 0.5 * distance(world, u_CameraPos) / scale, 0.15, 1.0);
    }
    o_Color = vec4(color, base.a);
}
#endif
