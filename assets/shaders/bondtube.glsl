// Capped two-colour bond tubes ray-cast on a camera-facing quad. "_Tube" is (radius, bond
// length, cap length, 0) in the object's frame, whose +z runs from the first atom (the origin)
// to the second: the tube is the capsule of that radius about the segment, "_Color" on the
// first half and its cap, "_Color2" on the second, blended over the middle fiftieth. The quad's
// four corners (a_Position.xy of -1 or 1) are placed on a screen rectangle along the bond that
// holds the outlines of both end spheres, so a tube costs two triangles.
#pragma instance color _Color 1 1 1 1
#pragma instance color _Color2 1 1 1 1
#pragma instance vector _Tube 0.1 1 0.1 0

#ifdef VERTEX
out vec3 v_ViewPos;
flat out vec3 v_End0;
flat out vec4 v_End1;  // view-space end, radius
flat out vec4 v_Color;
flat out vec4 v_Color2;
flat out mat4 v_ViewToWorld;

// Range of x / distance over the outline of a sphere (centre coordinate c, distance z > r).
vec2 OutlineSlopes(float c, float z, float r) {
    float d = z * z - r * r;
    float s = r * sqrt(max(c * c + d, 0.0));
    return vec2(c * z - s, c * z + s) / d;
}

void main() {
    mat4 modelView = u_View * i_Model;
    vec3 a = modelView[3].xyz;
    vec3 b = (modelView * vec4(0.0, 0.0, _Tube.y, 1.0)).xyz;
    float radius = max(_Tube.x, 1e-6) * length(modelView[0].xyz);
    v_End0 = a;
    v_End1 = vec4(b, radius);
    v_Color = _Color;
    v_Color2 = _Color2;
    v_ViewToWorld = inverse(u_View);
    vec2 corner = sign(a_Position.xy);
    bool orthographic = u_Proj[3][3] == 1.0;
    float depth = 1.0;
    // The two end spheres' outlines as boxes, in x and y over distance (or view x and y).
    vec4 box0, box1;
    if (orthographic) {
        box0 = vec4(a.xy - radius, a.xy + radius);
        box1 = vec4(b.xy - radius, b.xy + radius);
    } else {
        float near = u_Proj[3][2] / (u_Proj[2][2] - 1.0);
        float za = -a.z, zb = -b.z;
        float nearest = max(near, 0.0) + radius * 1.01;
        if (za < nearest && zb < nearest) {
            gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
            v_ViewPos = vec3(0.0);
            return;
        }
        // An end behind the eye is moved along the bond to where its sphere is all in front.
        vec3 a2 = a, b2 = b;
        if (za < nearest) a2 = mix(a, b, (nearest - za) / (zb - za));
        if (zb < nearest) b2 = mix(b, a, (nearest - zb) / (za - zb));
        za = -a2.z;
        zb = -b2.z;
        box0 = vec4(OutlineSlopes(a2.x, za, radius).x, OutlineSlopes(a2.y, za, radius).x,
                    OutlineSlopes(a2.x, za, radius).y, OutlineSlopes(a2.y, za, radius).y);
        box1 = vec4(OutlineSlopes(b2.x, zb, radius).x, OutlineSlopes(b2.y, zb, radius).x,
                    OutlineSlopes(b2.x, zb, radius).y, OutlineSlopes(b2.y, zb, radius).y);
        depth = max(min(za, zb) - radius, near * 1.001);
    }
    // A rectangle along the bond's image that holds the eight box corners.
    vec2 axis = (box1.xy + box1.zw) - (box0.xy + box0.zw);
    float axisLength = length(axis);
    vec2 u = axisLength > 1e-9 ? axis / axisLength : vec2(1.0, 0.0);
    vec2 v = vec2(-u.y, u.x);
    vec2 lo = vec2(1e30), hi = vec2(-1e30);
    for (int i = 0; i < 8; ++i) {
        vec4 box = i < 4 ? box0 : box1;
        vec2 q = vec2((i & 1) == 0 ? box.x : box.z, (i & 2) == 0 ? box.y : box.w);
        vec2 k = vec2(dot(q, u), dot(q, v));
        lo = min(lo, k);
        hi = max(hi, k);
    }
    vec2 k = vec2(corner.x < 0.0 ? lo.x : hi.x, corner.y < 0.0 ? lo.y : hi.y);
    vec2 q = k.x * u + k.y * v;
    vec3 p;
    if (orthographic)
        p = vec3(q, max(a.z, b.z) + radius);
    else
        p = vec3(q * depth, -depth);
    v_ViewPos = p;
    gl_Position = u_Proj * vec4(p, 1.0);
}
#endif

#ifdef FRAGMENT
in vec3 v_ViewPos;
flat in vec3 v_End0;
flat in vec4 v_End1;
flat in vec4 v_Color;
flat in vec4 v_Color2;
flat in mat4 v_ViewToWorld;

// Distance along the ray to the capsule's near surface, or -1; also the place along the axis
// (0 to 1) of the hit.
float HitCapsule(vec3 ro, vec3 rd, vec3 pa, vec3 pb, float r, out float along) {
    vec3 ba = pb - pa;
    vec3 oa = ro - pa;
    float baba = dot(ba, ba);
    along = 0.0;
    if (baba > 1e-12) {
        float bard = dot(ba, rd), baoa = dot(ba, oa), rdoa = dot(rd, oa), oaoa = dot(oa, oa);
        float qa = baba - bard * bard;
        float qb = baba * rdoa - baoa * bard;
        float qc = baba * oaoa - baoa * baoa - r * r * baba;
        float h = qb * qb - qa * qc;
        if (h < 0.0) return -1.0;
        if (qa > 1e-12) {
            float t = (-qb - sqrt(h)) / qa;
            float y = baoa + t * bard;
            if (y > 0.0 && y < baba) {
                along = y / baba;
                return t;
            }
            along = y <= 0.0 ? 0.0 : 1.0;
        } else {
            // Along the axis: the cap the ray meets first.
            along = bard > 0.0 ? 0.0 : 1.0;
        }
    }
    vec3 oc = along < 0.5 ? oa : ro - pb;
    float b = dot(rd, oc);
    float h = b * b - (dot(oc, oc) - r * r);
    if (h < 0.0) return -1.0;
    return -b - sqrt(h);
}

void main() {
    bool orthographic = u_Proj[3][3] == 1.0;
    float radius = v_End1.w;
    vec3 origin = orthographic ? vec3(v_ViewPos.xy, max(v_End0.z, v_End1.z) + 2.0 * radius) : vec3(0.0);
    vec3 direction = orthographic ? vec3(0.0, 0.0, -1.0) : normalize(v_ViewPos);
    float along;
    float t = HitCapsule(origin, direction, v_End0, v_End1.xyz, radius, along);
    if (t < 0.0) discard;
    vec3 hit = origin + direction * t;
    vec4 clip = u_Proj * vec4(hit, 1.0);
    float depth = clip.z / clip.w * 0.5 + 0.5;
    if (depth < 0.0 || depth > 1.0) discard;
    gl_FragDepth = depth;

    vec3 axisPoint = mix(v_End0, v_End1.xyz, along);
    vec3 worldPos = (v_ViewToWorld * vec4(hit, 1.0)).xyz;
    vec3 n = normalize(mat3(v_ViewToWorld) * (hit - axisPoint));
    vec4 baseColor = mix(v_Color, v_Color2, clamp((along - 0.49) / 0.02, 0.0, 1.0));
    vec3 diffuse, specular;
    EngineLight(n, worldPos, 32.0, diffuse, specular);
    vec3 color = baseColor.rgb * diffuse + 0.15 * specular;
    o_Color = vec4(color, baseColor.a);
}
#endif
