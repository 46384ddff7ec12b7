# The sanitizer build: AddressSanitizer (with LeakSanitizer) and UBSan over our own code, run by
# scripts/sanitize.sh on the unit and widget tests. A UB finding aborts instead of printing and going on,
# so it fails the test that hit it. Frame pointers keep the reports' stacks whole at the cost of a register.
option(NIMBO_SANITIZE "Build with AddressSanitizer and UBSan; leaves out web-engine tests, end-to-end tests and benchmarks" OFF)

if(NIMBO_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(FATAL_ERROR "NIMBO_SANITIZE needs GCC or Clang")
  endif()
  set(NIMBO_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${NIMBO_SANITIZE_FLAGS})
  add_link_options(${NIMBO_SANITIZE_FLAGS})
endif()
