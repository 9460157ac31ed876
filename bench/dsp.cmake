# Benchmarks of the engine's signal processing (run by hand, not by CI).
add_executable(tarnquill_dsp_bench
  ${CMAKE_CURRENT_LIST_DIR}/dsp/RotatorBenchmark.cpp)
target_link_libraries(tarnquill_dsp_bench PRIVATE tarnquill_dsp benchmark::benchmark benchmark::benchmark_main)
