#pragma once
// The transformation tasks: type 1 and type 2 on one document (pTransform1, pTransform2) and on a
// training document with its test document (pTransform1A, pTransform2A). The work itself is the engine's.
#include "dataset/PairTransform.h"
#include "tasks/Task.h"

class pTransformOne : public Task {
    Q_OBJECT
  public:
    pTransformOne(const TransformSettings& settings, TaskDocument* document);

  protected:
    void work() override;

  private:
    TransformSettings settings_;
    DocRef doc_;
};

class pTransformPair : public Task {
    Q_OBJECT
  public:
    pTransformPair(const TransformSettings& settings, TaskDocument* test, TaskDocument* training);

  protected:
    void work() override;

  private:
    const DocRef& refOf(const mApp& data) const;

    TransformSettings settings_;
    DocRef test_;
    DocRef training_;
};

// Type 1: mode Typ1 and start value Typ1Start. Sends the replacement status text first.
class pTransform1 : public pTransformOne {
    Q_OBJECT
  public:
    pTransform1(int mode, int start, TaskDocument* document);
};

// Type 2: procedure Typ2 and way flag FastSlow.
class pTransform2 : public pTransformOne {
    Q_OBJECT
  public:
    pTransform2(int procedure, bool firstWay, TaskDocument* document);
};

class pTransform1A : public pTransformPair {
    Q_OBJECT
  public:
    pTransform1A(int mode, int start, TaskDocument* test, TaskDocument* training);
};

class pTransform2A : public pTransformPair {
    Q_OBJECT
  public:
    pTransform2A(int procedure, bool firstWay, TaskDocument* test, TaskDocument* training);
};
