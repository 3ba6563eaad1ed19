#version 120
uniform sampler2D sceneTex;
uniform sampler2D bloomTex;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec3 scene = texture2D(sceneTex, uv).rgb;
    vec3 bloom = texture2D(bloomTex, uv).rgb;
    gl_FragColor = vec4(scene + bloom * 0.6, 1.0);
}
