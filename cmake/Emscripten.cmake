# The WebAssembly build (emcmake cmake, see scripts/web): the core, the roller for Node
# and the page's module in web/. Exceptions on, so that running out of memory is a
# bad_alloc as everywhere else and not an abort; no threads (the worker pool then runs
# every pass on the calling thread); memory that grows as a large list needs it.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=4GB)

function(vlm_emscripten_roller)
  # The roller under Node, reading and writing the real files and streams as the native
  # one does.
  target_link_options(vellamund-roll PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)
endfunction()
