// Ray-cast balls drawn on a cube: a sphere of radius "_Rayon" about "_TexPos" in the object's
// frame (an ellipsoid when the object is scaled unevenly), lit by the lit-sphere "_MatCap",
// tinted by "_Color", scaled by "_Brightness" and darkened with distance when "_Attenuation" is 1.
#pragma instance color _Color 1 1 1 1
#pragma instance float _Rayon 0.5
#pragma instance vector _TexPos 0 0 0 0
#pragma instance float _Brightness 1
#pragma instance float _Attenuation 0
#pragma property tex2D _MatCap gray
#pragma property float _Cut 0
#pragma property vector _Equation 0 0 0 0

uniform vec3 u_CameraForward;

#ifdef VERTEX
out vec3 v_ObjectPos;
flat out vec3 v_Center;
flat out float v_Radius;
flat out vec4 v_Color;
flat out float v_Brightness;
flat out float v_Attenuation;
flat out mat4 v_Model;
flat out mat4 v_InverseModel;
void main() {
    v_Center = _TexPos.xyz;
    v_Radius = max(_Rayon, 1e-4);
    v_ObjectPos = v_Center + a_Position * 2.0 * v_Radius * 1.05;
    v_Color = _Color;
    v_Brightness = _Brightness;
    v_Attenuation = _Attenuation;
    v_Model = i_Model;
    v_InverseModel = inverse(i_Model);
    gl_Position = u_ViewProj * (i_Model * vec4(v_ObjectPos, 1.0));
}
#endif

#ifdef FRAGMENT
in vec3 v_ObjectPos;
flat in vec3 v_Center;
flat in float v_Radius;
flat in vec4 v_Color;
flat in float v_Brightness;
flat in float v_Attenuation;
flat in mat4 v_Model;
flat in mat4 v_InverseModel;
void main() {
    bool orthographic = u_Proj[3][3] == 1.0;
    vec3 origin, direction;
    if (orthographic) {
        direction = normalize(mat3(v_InverseModel) * u_CameraForward);
        origin = v_ObjectPos - direction * 4.0 * v_Radius;
    } else {
        origin = (v_InverseModel * vec4(u_CameraPos, 1.0)).xyz;
        direction = normalize(v_ObjectPos - origin);
    }
    vec3 oc = origin - v_Center;
    float b = dot(oc, direction);
    float c = dot(oc, oc) - v_Radius * v_Radius;
    float h = b * b - c;
    if (h < 0.0) discard;
    float t = -b - sqrt(h);
    if (t < 0.0) t = -b + sqrt(h);
    if (t < 0.0) discard;
    vec3 hit = origin + direction * t;
    vec3 world = (v_Model * vec4(hit, 1.0)).xyz;
    vec4 clip = u_ViewProj * vec4(world, 1.0);
    float depth = clip.z / clip.w * 0.5 + 0.5;
    if (depth < 0.0 || depth > 1.0) discard;
    gl_FragDepth = depth;

    vec3 normal = normalize(transpose(mat3(v_InverseModel)) * (hit - v_Center));
    vec3 lit = texture(_MatCap, EngineMatCapUV(normal, u_View)).rgb;
    vec3 color = v_Color.rgb * lit * 1.5 * v_Brightness;
    if (v_Attenuation > 0.5) {
        float scale = max(length(u_CameraPos), 1.0);
        color *= clamp(1.25 - 0.5 * distance(world, u_CameraPos) / scale, 0.15, 1.0);
    }
    o_Color = vec4(color, v_Color.a);
}
#endif
