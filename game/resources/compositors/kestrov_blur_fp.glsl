#version 120
// A nine-texel Gaussian blur along one direction, from five bilinear samples.
uniform sampler2D sourceTex;
uniform vec4 texelSize;
uniform vec2 direction;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec2 step = direction * texelSize.xy;
    vec4 sum = texture2D(sourceTex, uv) * 0.2270270;
    sum += texture2D(sourceTex, uv + step * 1.3846154) * 0.3162162;
    sum += texture2D(sourceTex, uv - step * 1.3846154) * 0.3162162;
    sum += texture2D(sourceTex, uv + step * 3.2307692) * 0.0702703;
    sum += texture2D(sourceTex, uv - step * 3.2307692) * 0.0702703;
    gl_FragColor = sum;
}
