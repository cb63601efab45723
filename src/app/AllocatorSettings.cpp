// Read by jemalloc at start-up. One arena: the game allocates on the main thread and a few warm-up
// threads, and an arena per core only keeps more memory resident.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "narenas:1";
}
