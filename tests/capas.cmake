# Each library of src/ includes only its own headers and those of the
# libraries below it, so the libraries link in one order without cycles:
#   platform < lookup < session < vouchers < voucher_dialogs, lots < approval
# Inside platform the same holds in three tiers: the base (the language
# helpers, the program folder, the interaction seam, forms and controls), the
# database layer in platform/datos/ on top of it, and the class library (the
# rest of platform/) on top of both.
# Run as: cmake -DSRC=<src folder> -P capas.cmake
cmake_minimum_required(VERSION 3.25)
set(nivel_platform 0)
set(nivel_lookup 1)
set(nivel_session 2)
set(nivel_vouchers 3)
set(nivel_voucher_dialogs 4)
set(nivel_lots 4)
set(nivel_approval 5)

set(base_platform vb vb_error programa interaccion form aplicacion teclas)
# The tier of a file of platform (0 base, 1 datos, 2 class library).
function(tier_platform ruta salida)
  string(REGEX REPLACE "^platform/" "" r "${ruta}")
  string(REGEX REPLACE "\\.(h|cpp)$" "" nombre "${r}")
  if(r MATCHES "^controles/" OR nombre IN_LIST base_platform)
    set(${salida} 0 PARENT_SCOPE)
  elseif(r MATCHES "^datos/")
    set(${salida} 1 PARENT_SCOPE)
  else()
    set(${salida} 2 PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE archivos RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(faltas 0)
foreach(archivo ${archivos})
  string(REGEX MATCH "^[a-z_]+/" propia "${archivo}")
  string(REPLACE "/" "" propia "${propia}")
  if(propia STREQUAL "" OR NOT DEFINED nivel_${propia})
    continue()  # the program's own main, above every library
  endif()
  file(STRINGS ${SRC}/${archivo} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
  foreach(linea ${includes})
    string(REGEX REPLACE "^[^\"]*\"([a-z_]+)/.*$" "\\1" otra "${linea}")
    if(propia STREQUAL "platform" AND otra STREQUAL "platform")
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" incluido "${linea}")
      tier_platform(${archivo} t1)
      tier_platform(${incluido} t2)
      if(t2 GREATER t1)
        message(SEND_ERROR "${archivo} (platform tier ${t1}) includes ${incluido} (tier ${t2}), which is above it")
        math(EXPR faltas "${faltas} + 1")
      endif()
      continue()
    endif()
    if(NOT DEFINED nivel_${otra} OR otra STREQUAL propia)
      continue()
    endif()
    if(NOT nivel_${otra} LESS nivel_${propia})
      message(SEND_ERROR "${archivo} (library ${propia}) includes ${otra}, which is not below it: ${linea}")
      math(EXPR faltas "${faltas} + 1")
    endif()
  endforeach()
endforeach()
if(faltas GREATER 0)
  message(FATAL_ERROR "${faltas} includes go up or sideways between the libraries")
endif()
