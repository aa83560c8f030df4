// Lighting, shadows and the sprite cut shared by every fragment stage.
out vec4 o_Color;

uniform vec3 u_CameraPos;
uniform mat4 u_View;
uniform mat4 u_Proj;
uniform mat4 u_ViewProj;
uniform vec3 u_LightDir;      // direction the light travels, world space
uniform vec3 u_LightColor;    // colour times intensity; black without a light
uniform vec3 u_Ambient;
uniform int u_ReceiveShadows;
uniform int u_ShadowMode;     // 0 none, 1 hard, 2 soft
uniform float u_ShadowStrength;
uniform mat4 u_ShadowMatrix;
uniform sampler2DShadow u_ShadowMap;
uniform float u_Time;

float EngineShadow(vec3 worldPosition, vec3 normal) {
    if (u_ShadowMode == 0 || u_ReceiveShadows == 0) return 1.0;
    vec4 p = u_ShadowMatrix * vec4(worldPosition + normal * 0.02, 1.0);
    vec3 s = p.xyz / p.w;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    float lit;
    if (u_ShadowMode == 1) {
        lit = texture(u_ShadowMap, vec3(s.xy, s.z - 0.002));
    } else {
        vec2 texel = 1.0 / vec2(textureSize(u_ShadowMap, 0));
        lit = 0.0;
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x)
                lit += texture(u_ShadowMap, vec3(s.xy + vec2(x, y) * texel * 1.5, s.z - 0.002));
        lit /= 9.0;
    }
    return mix(1.0, lit, u_ShadowStrength);
}

// Diffuse light reaching a surface: ambient plus the directional light, shadowed.
vec3 EngineDiffuse(vec3 normal, vec3 worldPosition) {
    float ndotl = max(dot(normal, -u_LightDir), 0.0);
    return u_Ambient + u_LightColor * ndotl * EngineShadow(worldPosition, normal);
}

vec3 EngineSpecular(vec3 normal, vec3 worldPosition, float shininess) {
    vec3 viewDir = normalize(u_CameraPos - worldPosition);
    vec3 halfway = normalize(viewDir - u_LightDir);
    float s = pow(max(dot(normal, halfway), 0.0), shininess);
    return u_LightColor * s * EngineShadow(worldPosition, normal);
}

// The diffuse and specular light of EngineDiffuse and EngineSpecular, with the shadow map read
// once for both.
void EngineLight(vec3 normal, vec3 worldPosition, float shininess, out vec3 diffuse, out vec3 specular) {
    float ndotl = max(dot(normal, -u_LightDir), 0.0);
    vec3 viewDir = normalize(u_CameraPos - worldPosition);
    vec3 halfway = normalize(viewDir - u_LightDir);
    float s = pow(max(dot(normal, halfway), 0.0), shininess);
    float shadow = EngineShadow(worldPosition, normal);
    diffuse = u_Ambient + u_LightColor * ndotl * shadow;
    specular = u_LightColor * s * shadow;
}

// Round sprites: outside the disc nothing is drawn; returns the soft edge factor.
float EngineSpriteMask(vec2 uv) {
#if defined(SPRITE)
    float r = length(uv * 2.0 - 1.0);
    if (r > 1.0) discard;
    return 1.0 - smoothstep(0.85, 1.0, r);
#else
    return 1.0;
#endif
}

// Matcap lookup from a view-space normal.
vec2 EngineMatCapUV(vec3 worldNormal, mat4 view) {
    vec3 n = normalize(mat3(view) * worldNormal);
    return n.xy * 0.49 + 0.5;
}
