# The layer rule of the FTBL tools: tabtrans and tabscan, and the check part
# of the front end they use, never include the FLX classes, the model or the
# numerics, not even through the headers they include. Every source's
# transitive includes of the project are listed by the compiler (-MM) and
# searched for those folders.
#
#   cmake -DCXX=<compiler> -DROOT=<source root> -DSOURCES=<a;b;...> -P layers.cmake
set(forbidden flxdata fdbdata cumnumeric coool CumSimFun)
set(failed "")
foreach(source IN LISTS SOURCES)
  execute_process(
    COMMAND ${CXX} -std=c++17 -I${ROOT} -MM ${ROOT}/${source}
    OUTPUT_VARIABLE deps
    ERROR_VARIABLE errors
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${source}: the include scan failed:\n${errors}")
  endif()
  foreach(folder IN LISTS forbidden)
    if(deps MATCHES "${ROOT}/${folder}/")
      list(APPEND failed "${source} includes ${folder}/")
    endif()
  endforeach()
endforeach()
if(failed)
  list(JOIN failed "\n" text)
  message(FATAL_ERROR "${text}")
endif()
list(LENGTH SOURCES n)
message(STATUS "${n} sources: no FLX, model or numerics headers")
