// F3's sentences for why OpenGL's colour differs from the equation's, as a student
// reads them: the expected texts of the unit and end-to-end tests, written once.
#pragma once

// Six of the sentences name a particular cause, from the spot cone to clamping; smooth and flat
// give only the general one and differ by shade model. As constant pointers they have internal
// linkage in C++, so several test sources can include them without clashing definitions.
const char* const spotNone =
    "the spot cone holds the point but none of the triangle's vertices, and OpenGL lights only the vertices";
const char* const spotSome =
    "the spot cone holds the point but not all of the triangle's vertices, and OpenGL lights only the vertices";
// The compiler joins adjacent literals with nothing between them, so the space that ends the first
// piece is part of the sentence: without it the text would read "andOpenGL".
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
