// Inputs and helpers every vertex stage gets. Variants: meshes (instanced), LINE (camera-facing
// ribbons), SPRITE (round camera-facing particles), SCREEN (pixel coordinates for overlays).
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in mat4 i_Model;

uniform mat4 u_View;
uniform mat4 u_Proj;
uniform mat4 u_ViewProj;
uniform vec3 u_CameraPos;
uniform vec2 u_ScreenSize;

// World position of this vertex; for lines and sprites the expansion happens here.
vec3 EngineWorldPosition() {
#if defined(LINE)
    vec3 base = (i_Model * vec4(a_Position, 1.0)).xyz;
    float width = length(a_Normal);
    vec3 tangent = mat3(i_Model) * (width > 0.0 ? a_Normal / width : vec3(1.0, 0.0, 0.0));
    vec3 toCamera = u_CameraPos - base;
    vec3 side = cross(tangent, toCamera);
    float sideLength = length(side);
    side = sideLength > 1e-6 ? side / sideLength : vec3(0.0, 1.0, 0.0);
    return base + side * (a_UV.x * 0.5 * width);
#elif defined(SPRITE)
    return (i_Model * vec4(a_Position, 1.0)).xyz;
#else
    return (i_Model * vec4(a_Position, 1.0)).xyz;
#endif
}

vec4 EngineClipPosition(vec3 worldPosition) {
#if defined(SPRITE)
    vec4 viewPosition = u_View * vec4(worldPosition, 1.0);
    viewPosition.xy += (a_UV * 2.0 - 1.0) * 0.5 * a_Normal.x;
    return u_Proj * viewPosition;
#elif defined(SCREEN)
    return vec4(worldPosition.xy / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
#else
    return u_ViewProj * vec4(worldPosition, 1.0);
#endif
}

vec3 EngineWorldNormal() {
#if defined(LINE) || defined(SPRITE)
    return normalize(u_CameraPos - EngineWorldPosition());
#else
    // The cofactor matrix is the inverse transpose up to a scale, which the normalisation drops.
    mat3 m = mat3(i_Model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float handedness = dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;  // mirrored objects
    vec3 n = cofactor * a_Normal * handedness;
    float len = length(n);
    return len > 1e-8 ? n / len : vec3(0.0, 1.0, 0.0);
#endif
}

// Texture coordinate for the material; sprites use theirs for the round cut. Lines get x from
// 0 to 1 along their length and y from 0 to 1 across their width.
vec2 EngineUV() {
#if defined(LINE)
    return vec2(a_UV.y, a_UV.x * 0.5 + 0.5);
#else
    return a_UV;
#endif
}
