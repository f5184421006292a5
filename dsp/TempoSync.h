#pragma once

namespace DSP {

// Length in samples of a note value at a tempo. Codes 1 and 2 are four and two bars, 3 (and
// any unknown code) one bar, 4 to 11 a half note down to 1/256. 0 for a tempo or rate that
// is not positive and finite.
int tempoSyncLength(float bpm, int code, float sampleRate) noexcept;

} // namespace DSP
