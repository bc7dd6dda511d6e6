# The programs are hardened as Debian builds its own (dpkg-buildflags, hardening=+all):
# stack protector, glibc's checked string and memory functions, format-string checks,
# and a relocation table made read-only after every symbol is bound at start (relro,
# now). GCC on Debian makes position-independent executables by default.
# Left out where it gets in the way: the sanitizer and fuzzer builds (which check more
# than this at run time), and Windows, where the stack protector and the checked
# functions would need a further run-time DLL.
if(WIN32 OR EMSCRIPTEN OR VLM_SANITIZE OR VLM_SANITIZE_THREADS OR VLM_BUILD_FUZZ)
  return()
endif()

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# The checked functions need the optimiser; glibc warns without it, so a Debug build gets
# none. A compiler that sets its own level is overruled, not warned about.
add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>
  $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
add_link_options(-Wl,-z,relro -Wl,-z,now)
