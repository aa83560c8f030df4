// Atom spheres ray-cast on a camera-facing quad: the sphere of radius 0.5 x the object's scale
// about its origin, lit as the standard specular surfaces are ("_Color", "_SpecColor",
// "_Glossiness", "_Shininess"), writing its own depth. The quad's four corners (a_Position.xy of
// -1 or 1) are placed on the screen box of the sphere's outline, so a sphere costs two triangles
// whatever its size on screen.
#pragma instance color _Color 1 1 1 1
#pragma property color _SpecColor 0.2 0.2 0.2 1
#pragma property float _Glossiness 0.5
#pragma property float _Shininess 0.078125

#ifdef VERTEX
out vec3 v_ViewPos;
flat out vec4 v_Sphere;  // view-space centre, radius
flat out vec4 v_Color;
flat out mat4 v_ViewToWorld;

// Range of x / distance over the outline of a sphere (centre coordinate c, distance z > r).
vec2 OutlineSlopes(float c, float z, float r) {
    float d = z * z - r * r;
    float s = r * sqrt(max(c * c + d, 0.0));
    return vec2(c * z - s, c * z + s) / d;
}

void main() {
    mat4 modelView = u_View * i_Model;
    vec3 center = modelView[3].xyz;
    float radius = 0.5 * length(modelView[0].xyz);
    v_Sphere = vec4(center, radius);
    v_Color = _Color;
    v_ViewToWorld = inverse(u_View);
    vec2 corner = sign(a_Position.xy);
    vec3 p;
    if (u_Proj[3][3] == 1.0) {
        p = vec3(center.xy + corner * radius, center.z + radius);
    } else {
        float z = -center.z;
        if (z <= radius * 1.001) {
            // The eye is inside or beside the sphere: nothing of it to draw on a quad.
            gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
            v_ViewPos = vec3(0.0);
            return;
        }
        float near = u_Proj[3][2] / (u_Proj[2][2] - 1.0);
        vec2 sx = OutlineSlopes(center.x, z, radius), sy = OutlineSlopes(center.y, z, radius);
        float depth = max(z - radius, near * 1.001);
        p = vec3(vec2(corner.x < 0.0 ? sx.x : sx.y, corner.y < 0.0 ? sy.x : sy.y) * depth, -depth);
    }
    v_ViewPos = p;
    gl_Position = u_Proj * vec4(p, 1.0);
}
#endif

#ifdef FRAGMENT
in vec3 v_ViewPos;
flat in vec4 v_Sphere;
flat in vec4 v_Color;
flat in mat4 v_ViewToWorld;
void main() {
    bool orthographic = u_Proj[3][3] == 1.0;
    vec3 origin = orthographic ? vec3(v_ViewPos.xy, v_Sphere.z + 2.0 * v_Sphere.w) : vec3(0.0);
    vec3 direction = orthographic ? vec3(0.0, 0.0, -1.0) : normalize(v_ViewPos);
    vec3 oc = origin - v_Sphere.xyz;
    float b = dot(oc, direction);
    float h = b * b - (dot(oc, oc) - v_Sphere.w * v_Sphere.w);
    if (h < 0.0) discard;
    vec3 hit = origin + direction * (-b - sqrt(h));
    vec4 clip = u_Proj * vec4(hit, 1.0);
    float depth = clip.z / clip.w * 0.5 + 0.5;
    if (depth < 0.0 || depth > 1.0) discard;
    gl_FragDepth = depth;

    vec3 worldPos = (v_ViewToWorld * vec4(hit, 1.0)).xyz;
    vec3 n = normalize(mat3(v_ViewToWorld) * (hit - v_Sphere.xyz));
    float shininess = max(2.0, _Glossiness * 128.0 + _Shininess * 64.0);
    vec3 diffuse, specular;
    EngineLight(n, worldPos, shininess, diffuse, specular);
    vec3 color = v_Color.rgb * diffuse;
    color += _SpecColor.rgb * specular;
    o_Color = vec4(color, v_Color.a);
}
#endif
