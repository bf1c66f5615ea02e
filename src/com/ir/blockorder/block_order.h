// Late block placement of a routine: static branch prediction with the
// move of cold blocks to the end, block reordering so that jumps become
// fall-throughs, and the select transformation that hoists the cheap arm
// of an if-then-else diamond above its branch.
#pragma once

#include <cstdint>

struct BB;

// The pass, called by the per-routine pipeline.
void Reorder_Blocks();
int do_select_transformation();
void Move_Block(BB *c, BB *r);
bool Falls_Through(const BB *b);
bool Can_Place_After(const BB *c, const BB *r);
void Mark_Return_Only();

// Static prediction and out-of-line placement.
void Move_Cold_Blocks();

// A block's branch hint: which of the seven reasons hold and the
// successor they prefer.
enum Hint_Flag : int {
  HINT_LEAVES_LOOP, HINT_INTO_DEEPER_LOOP, HINT_DEEPER, HINT_BACKWARD, HINT_CALL_OR_RETURN, HINT_OPERAND,
  HINT_NO_PREFERENCE, HINT_COUNT
};
struct Branch_Hint {
  uint8_t flag[HINT_COUNT];
  BB *preferred;
};

// The per-block tables live from Start_Prediction to End_Prediction
// (Move_Cold_Blocks brackets its own use); the edge lists of
// Build_CFG_Edges must be current.
void Start_Prediction();
void End_Prediction();
void Classify_Branch(BB *b);
void Classify_By_Compare(BB *b);
void Estimate_Frequencies();
uint32_t Edge_Weight(const BB *p, const BB *s);
void Split_Weights(BB *b);
void Predict_Branches();
int Move_Out_Of_Line();
uint32_t &BB_Weight(const BB *b);
Branch_Hint &BB_Hint(const BB *b);
