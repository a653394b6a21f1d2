# One layer's probe (tests/layering/CMakeLists.txt): cmake -DCOMPILER=... -DSETTINGS=FILE
# -DWORK=DIR -P Probe.cmake. SETTINGS names the layer, its include path and definitions, its own
# headers and one header of each layer it must not see.
include(${SETTINGS})
list(TRANSFORM includes PREPEND -I)
list(TRANSFORM definitions PREPEND -D)
file(MAKE_DIRECTORY ${WORK})

function(compile name text out_code out_output)
  file(WRITE ${WORK}/${name}.cpp "${text}")
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${definitions} ${includes} ${WORK}/${name}.cpp
    RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_code} ${code} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

set(text "")
foreach(header IN LISTS own)
  string(APPEND text "#include \"${header}\"\n")
endforeach()
compile(own "${text}" code output)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${layer}: its own headers do not compile on its include path:\n${output}")
endif()

foreach(header IN LISTS unseen)
  compile(unseen "#include \"${header}\"\n" code output)
  # As GCC and as clang say it.
  string(FIND "${output}" "${header}: No such file" gcc_missing)
  string(FIND "${output}" "'${header}' file not found" clang_missing)
  if(code EQUAL 0 OR (gcc_missing EQUAL -1 AND clang_missing EQUAL -1))
    message(FATAL_ERROR "${layer} reaches ${header}, a header of a layer it must not see:\n${output}")
  endif()
endforeach()
list(LENGTH own own_count)
list(LENGTH unseen unseen_count)
message(STATUS "${layer}: its ${own_count} headers compile; none of the ${unseen_count} it must not see is found")
