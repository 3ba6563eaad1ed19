#version 120
uniform sampler2D sceneTex;
uniform vec4 ColorValue;

void main()
{
    gl_FragColor = texture2D(sceneTex, gl_TexCoord[0].xy) * ColorValue;
}
