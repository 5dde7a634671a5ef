# Libraries that must not use widgets.
#
# varnesk_widget_free(<target>...)
#   Marks targets as widget-free. varnesk_check_widget_free(), called at the
#   end of the top-level CMakeLists.txt, walks each one's whole link closure
#   and stops the configure when Qt Widgets, Multimedia, WebEngine or the
#   keychain is in it. Without Qt Widgets on its include path, an
#   #include <QWidget> in such a library does not build either.
#   tests/layers/ links all of them into one program with Qt Core only.

set(VARNESK_NOT_WIDGET_FREE
  Qt6::Widgets Qt6::Multimedia Qt6::MultimediaWidgets Qt6::WebEngineCore Qt6::WebEngineWidgets
  Qt6Keychain::Qt6Keychain)

function(varnesk_widget_free)
  set_property(GLOBAL APPEND PROPERTY VARNESK_WIDGET_FREE_TARGETS ${ARGN})
endfunction()

# Every target that target links, directly or through others.
function(varnesk_link_closure target out)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(aliased ${t} ALIASED_TARGET)
    if(aliased)
      list(APPEND todo ${aliased})
    endif()
    set(deps "")
    get_target_property(interface ${t} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND deps ${interface})
    endif()
    get_target_property(imported ${t} IMPORTED)
    get_target_property(type ${t} TYPE)
    if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND deps ${direct})
      endif()
    endif()
    foreach(d IN LISTS deps)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" d "${d}")
      if(NOT d MATCHES "\\$<")
        list(APPEND todo ${d})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(varnesk_check_widget_free)
  get_property(targets GLOBAL PROPERTY VARNESK_WIDGET_FREE_TARGETS)
  foreach(target IN LISTS targets)
    varnesk_link_closure(${target} closure)
    foreach(bad IN LISTS VARNESK_NOT_WIDGET_FREE)
      if(bad IN_LIST closure)
        message(FATAL_ERROR "${target} must not use widgets, but links ${bad}")
      endif()
    endforeach()
  endforeach()
endfunction()
