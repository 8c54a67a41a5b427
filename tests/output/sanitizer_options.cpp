// Under the leak checker: full stacks, so that the suppressions find the
// library frames below the camera drivers libgphoto2 loads on demand.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
