#pragma once

// FFTW keeps its planner (made on the first plan, with everything it learnt) in the library itself.
// A host that unloads this module would unload FFTW with it, when nothing else in the process uses
// FFTW, and leave the planner's memory behind, once more with every load; fftwf_cleanup, which frees
// it, is not safe while another user of FFTW shares the process. So the first plan keeps the FFTW
// library loaded for the rest of the process: the planner stays reachable, and the next load of the
// module finds the same library and plans with the same planner. A copy of FFTW linked into the
// module or program itself is left alone (it goes with them).
namespace tarnquill
{
void keepFFTWLoaded() noexcept;
}   // namespace tarnquill
