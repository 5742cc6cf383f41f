// F3's sentences for why OpenGL's colour differs from the equation's, as a student
// reads them: the expected texts of the unit and end-to-end tests, written once.
#pragma once

const char* const spotNone =
    "the spot cone holds the point but none of the triangle's vertices, and OpenGL lights only the vertices";
const char* const spotSome =
    "the spot cone holds the point but not all of the triangle's vertices, and OpenGL lights only the vertices";
const char* const spotOutside = "the spot cone holds some of the triangle's vertices but not the point, and "
                                "OpenGL spreads their light over the triangle";
const char* const straddles = "the triangle straddles N.L = 0, where the specular term switches off, so OpenGL "
                              "lit some of its vertices with the specular term and some without";
const char* const peaks = "the highlight peaks inside the triangle: (N.H)^s is larger at the point than at any "
                          "vertex, and OpenGL has only the vertices' colours";
const char* const clamped =
    "a vertex's colour passed 1 and OpenGL clamped it there before it coloured the triangle from the vertices";
const char* const smooth = "OpenGL lights the triangle's vertices and interpolates between them, the equation "
                           "holds at the point itself";
const char* const flat =
    "OpenGL lights the triangle's vertices and fills it with one's colour, the equation holds at the point itself";
const char* const litBehind = "at cutoff 90 the equation's spot is 0^0 = 1 behind the light, where -L.D <= 0, but "
                              "this OpenGL gives 0 there, and a vertex of the triangle lies there";
const char* const diffusePeaks = "the diffuse light peaks inside the triangle: N.L is larger at the point than at "
                                 "any vertex, and OpenGL has only the vertices' colours";

// In flat shading, of the vertex whose colour fills the triangle.
const char* const flatLitBehind = "at cutoff 90 the equation's spot is 0^0 = 1 behind the light, where -L.D <= 0, "
                                  "but this OpenGL gives 0 there, and the vertex whose colour fills the triangle "
                                  "lies there";
const char* const flatSpotNone = "the spot cone holds the point but not the vertex whose colour fills the triangle, "
                                 "and OpenGL lights only the vertices";
const char* const flatSpotOutside = "the spot cone holds the vertex whose colour fills the triangle but not the "
                                    "point, and OpenGL spreads its light over the triangle";
const char* const flatStraddles = "N.L = 0, where the specular term switches off, lies between the point and the "
                                  "vertex whose colour fills the triangle, so OpenGL lit that vertex with the "
                                  "specular term on where the point has it off, or off where on";
const char* const flatClamped = "the colour of the vertex that fills the triangle passed 1 and OpenGL clamped it "
                                "there before it filled the triangle with it";
