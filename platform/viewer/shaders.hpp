#pragma once
// The viewer's shaders. Their bodies are written in the common subset of GLSL 3.30 core and GLSL ES
// 3.00, so the phone build changes only the version line (kGlslVersion).
#include <string>

namespace pf::viewer {

#if defined(PAYLOAD_GLES)
inline constexpr const char* kGlslVersion = "#version 300 es\n";
#else
inline constexpr const char* kGlslVersion = "#version 330 core\n";
#endif

// Grey-box meshes, instanced: one directional light, ambient, linear distance fog.
inline constexpr const char* kLitVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 i_model0;
layout(location = 3) in vec4 i_model1;
layout(location = 4) in vec4 i_model2;
layout(location = 5) in vec4 i_model3;
layout(location = 6) in vec4 i_color;
uniform mat4 u_view;
uniform mat4 u_projection;
out vec3 v_normal;
out vec4 v_color;
out float v_distance;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_normal = transpose(inverse(mat3(model))) * a_normal;
    v_color = i_color;
    vec4 eye = u_view * world;
    v_distance = length(eye.xyz);
    gl_Position = u_projection * eye;
}
)";

inline constexpr const char* kLitFragment = R"(
precision highp float;
in vec3 v_normal;
in vec4 v_color;
in float v_distance;
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;
layout(location = 0) out vec4 o_color;
void main() {
    vec3 n = normalize(v_normal);
    float lambert = max(dot(n, -u_light_direction), 0.0);
    vec3 lit = v_color.rgb * (u_ambient + u_light_color * lambert);
    float fog = clamp((v_distance - u_fog_range.x) / max(u_fog_range.y - u_fog_range.x, 0.001), 0.0, 1.0);
    o_color = vec4(mix(lit, u_fog_color, fog), v_color.a);
}
)";

// Lines, trails, particles and sprites: coloured triangles in world space, fogged, not lit.
inline constexpr const char* kUnlitVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_view;
uniform mat4 u_projection;
out vec4 v_color;
out float v_distance;
void main() {
    vec4 eye = u_view * vec4(a_position, 1.0);
    v_color = a_color;
    v_distance = length(eye.xyz);
    gl_Position = u_projection * eye;
}
)";

inline constexpr const char* kUnlitFragment = R"(
precision highp float;
in vec4 v_color;
in float v_distance;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;
layout(location = 0) out vec4 o_color;
void main() {
    float fog = clamp((v_distance - u_fog_range.x) / max(u_fog_range.y - u_fog_range.x, 0.001), 0.0, 1.0);
    o_color = vec4(mix(v_color.rgb, u_fog_color, fog), v_color.a);
}
)";

inline std::string shader_source(const char* body) { return std::string(kGlslVersion) + body; }

}  // namespace pf::viewer
