#pragma once
// The settings of a type-1 or type-2 transformation run, as the options dialogs keep them.
#include "dataset/Operations.h"
#include "engine/TransformEngine.h"

class mApp;

enum class TransformKind { Type1, Type2 };

struct TransformSettings {
    TransformKind kind;
    Type1Mode mode = Type1Mode::Random;                  // Typ1 (type 1)
    int start = 0;                                       // Typ1Start (type-1 first-letter mode)
    Type2Procedure procedure = Type2Procedure::Vectors;  // Typ2 (type 2)
    bool firstWay = true;                                // FastSlow (type 2)

    static TransformSettings type1(Type1Mode mode, int start) { return {TransformKind::Type1, mode, start}; }
    static TransformSettings type2(Type2Procedure procedure, bool firstWay) {
        return {TransformKind::Type2, Type1Mode::Random, 0, procedure, firstWay};
    }
    Operation operation() const { return kind == TransformKind::Type1 ? Operation::Type1 : Operation::Type2; }
    bool operator==(const TransformSettings&) const = default;
};

// One transformation run on one document, no pair. Throws TextMessage.
void transformDocument(mApp& doc, const TransformSettings& s);
