#pragma once
// What the buttons of the transformation options dialogs stand for: one row per button of TMorvel1 (a
// type-1 mode each) and one per type-2 procedure as TMorvel2 shows it (its radio button, and whether
// "Używaj wyłącznie optymalizowanych procedur" is checked). The dialogs map buttons to settings through
// these rows alone.
#include "engine/TransformEngine.h"

struct Type1Choice {
    Type1Mode mode;
    const char* name;          // the radio button's object name
    const char* caption;       // UTF-8
    const char* continuation;  // the caption's second line, or nullptr
};

inline constexpr Type1Choice kType1Choices[] = {
    {Type1Mode::FirstLetter, "R1", "Numeracja cech zgodnie z kolejnością",
     "występowania ich pierwszych liter w alfabecie"},
    {Type1Mode::ColumnNumbering, "R2", "Każdy atrybut (kolumnę) numerujemy", "niezależnie"},
    {Type1Mode::GlobalNumbering, "R3", "Numerujemy cechy zgodnie z kolejnością ich", "występowania w danych"},
    {Type1Mode::Binary, "R4", "Zamiana na dane typu binarnego", nullptr},
    {Type1Mode::Random, "R5", "Losowe zastępowanie danych", nullptr},
};

// TMorvel2's radio buttons.
enum class Type2Button { Vectors, Single };  // W1 "Wektory prawdopodobieństw", W2 "Pojedyńcze ..."

struct Type2Choice {
    Type2Procedure procedure;
    Type2Button button;  // checked for this procedure; a click on it stores the first procedure it shows
    bool optimised;      // "Szybko" checked; clearing it stores the procedure shown without it
};

inline constexpr Type2Choice kType2Choices[] = {
    {Type2Procedure::Vectors, Type2Button::Vectors, true},
    {Type2Procedure::Matrix, Type2Button::Single, true},
    {Type2Procedure::Direct, Type2Button::Single, false},
};

inline const Type2Choice& type2Choice(Type2Procedure procedure) {
    for (const Type2Choice& c : kType2Choices)
        if (c.procedure == procedure) return c;
    return kType2Choices[0];
}

// The procedure a click on a button stores, and the one the "Szybko" box stores when switched.
inline Type2Procedure type2ForButton(Type2Button button) {
    for (const Type2Choice& c : kType2Choices)
        if (c.button == button) return c.procedure;
    return Type2Procedure::Vectors;
}
inline Type2Procedure type2ForOptimised(bool optimised) {
    for (const Type2Choice& c : kType2Choices)
        if (c.optimised == optimised) return c.procedure;
    return Type2Procedure::Vectors;
}
