// Shader-drawn balls: a sphere of radius "_Rayon" about "_TexPos" (object frame) ray-cast inside
// a box drawn around it, writing its own depth so that balls and sticks cut each other cleanly.
// The object's scale stretches it into an ellipsoid; "_Equation" (w > 0) gives an ellipsoid of
// its own, semi-axes proportional to 1 / sqrt(x, y, z), the longest equal to "_Rayon". Lit by the
// lit-sphere "_MatCap", tinted by "_Color", scaled by "_Brightness", darkened with distance when
// "_Attenuation" is 1, and cut by the world plane "_CutPlane" (n, d: n.p + d > 0 removed) when
// "_Cut" is 1.
#pragma instance color _Color 1 1 1 1
#pragma instance float _Rayon 0.5
#pragma instance vector _TexPos 0 0 0 0
#pragma instance float _Brightness 1
#pragma instance float _Attenuation 0
#pragma property tex2D _MatCap gray
#pragma property float _Cut 0
#pragma property vector _CutPlane 0 0 1 0
#pragma property vector _Equation 0 0 0 0

uniform vec3 u_CameraForward;

#ifdef VERTEX
out vec3 v_ObjectPos;
flat out vec3 v_Center;
flat out vec3 v_Stretch;     // object coordinates times this are a sphere of radius v_Radius
flat out float v_Radius;
flat out vec3 v_ObjectCamera;
flat out vec3 v_ObjectForward;
flat out mat4 v_ModelView;
flat out mat3 v_NormalToView;
flat out vec4 v_Color;
flat out vec2 v_Light;       // brightness, attenuation
void main() {
    float radius = max(_Rayon, 1e-4);
    vec3 stretch = vec3(1.0);
    vec4 e = _Equation;
    if (e.w > 0.0 && e.x > 0.0 && e.y > 0.0 && e.z > 0.0) stretch = sqrt(e.xyz / min(e.x, min(e.y, e.z)));
    v_Center = _TexPos.xyz;
    v_Stretch = stretch;
    v_Radius = radius;
    // The box of semi-axes radius / stretch holds the shape exactly.
    v_ObjectPos = v_Center + a_Position * 2.0 * radius / stretch;
    mat4 inverseModel = inverse(i_Model);
    v_ObjectCamera = (inverseModel * vec4(u_CameraPos, 1.0)).xyz;
    v_ObjectForward = mat3(inverseModel) * u_CameraForward;
    v_ModelView = u_View * i_Model;
    v_NormalToView = mat3(u_View) * transpose(mat3(inverseModel));
    v_Color = _Color;
    v_Light = vec2(_Brightness, _Attenuation);
    gl_Position = u_ViewProj * (i_Model * vec4(v_ObjectPos, 1.0));
}
#endif

#ifdef FRAGMENT
in vec3 v_ObjectPos;
flat in vec3 v_Center;
flat in vec3 v_Stretch;
flat in float v_Radius;
flat in vec3 v_ObjectCamera;
flat in vec3 v_ObjectForward;
flat in mat4 v_ModelView;
flat in mat3 v_NormalToView;
flat in vec4 v_Color;
flat in vec2 v_Light;

// Kept unless the cut removes the object point p.
bool Kept(vec3 p) {
    if (_Cut < 0.5) return true;
    vec3 world = (inverse(u_View) * (v_ModelView * vec4(p, 1.0))).xyz;
    return dot(_CutPlane.xyz, world) + _CutPlane.w <= 0.0;
}

void main() {
    bool orthographic = u_Proj[3][3] == 1.0;
    vec3 direction = orthographic ? normalize(v_ObjectForward) : normalize(v_ObjectPos - v_ObjectCamera);
    vec3 origin = orthographic ? v_ObjectPos - direction * 4.0 * v_Radius : v_ObjectCamera;
    // In stretched coordinates the shape is a sphere; the ray keeps its parameter t.
    vec3 o = (origin - v_Center) * v_Stretch;
    vec3 d = direction * v_Stretch;
    float a = dot(d, d);
    float b = dot(o, d);
    float c = dot(o, o) - v_Radius * v_Radius;
    float h = b * b - a * c;
    if (h < 0.0) discard;
    float s = sqrt(h);
    float t = (-b - s) / a;
    vec3 hit = origin + direction * t;
    if (t < 0.0 || !Kept(hit)) {
        t = (-b + s) / a;
        hit = origin + direction * t;
        if (t < 0.0 || !Kept(hit)) discard;
    }
    vec4 eye = v_ModelView * vec4(hit, 1.0);
    vec4 clip = u_Proj * eye;
    float depth = clip.z / clip.w * 0.5 + 0.5;
    if (depth < 0.0 || depth > 1.0) discard;
    gl_FragDepth = depth;

    vec3 viewNormal = normalize(v_NormalToView * ((hit - v_Center) * v_Stretch * v_Stretch));
    // A hit on the far side (camera inside, or a cut) faces away: light it from the front.
    vec3 viewDirection = orthographic ? vec3(0.0, 0.0, -1.0) : eye.xyz;
    if (dot(viewNormal, viewDirection) > 0.0) viewNormal = -viewNormal;
    vec3 lit = texture(_MatCap, viewNormal.xy * 0.49 + 0.5).rgb;
    vec3 color = v_Color.rgb * lit * 1.5 * v_Light.x;
    if (v_Light.y > 0.5) {
        float scale = max(length(u_CameraPos), 1.0);
        color *= clamp(1.25 - 0.5 * length(eye.xyz) / scale, 0.15, 1.0);
    }
    o_Color = vec4(color, v_Color.a);
}
#endif
