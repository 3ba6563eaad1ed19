#version 120
// Keeps what is brighter than 80 %, stretched back to the full range.
uniform sampler2D sceneTex;

void main()
{
    vec3 colour = texture2D(sceneTex, gl_TexCoord[0].xy).rgb;
    gl_FragColor = vec4(max(colour - vec3(0.8), vec3(0.0)) * 5.0, 1.0);
}
