# The browser build's programs: the game for node (headless runs and the baker of the walkable meshes,
# whose keys hang on the browser's own maths library, so they are baked by it), and the game for the
# page, with the baked meshes and the UI's font packed beside it.
add_executable(fangwood_node src/app/main.cpp)
target_link_libraries(fangwood_node PRIVATE fw_app)
target_link_options(fangwood_node PRIVATE ${FW_NODE_LINK})

add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/navmesh/.baked
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:fangwood_node> --bake-navigation ${CMAKE_BINARY_DIR}/navmesh
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/navmesh/.baked
  DEPENDS fangwood_node
  COMMENT "Baking the levels' walkable meshes (WebAssembly)"
  VERBATIM)
add_custom_target(navmesh DEPENDS ${CMAKE_BINARY_DIR}/navmesh/.baked)

# The UI's faces, at the paths the game looks for them (those the build machine has; the rest fall back).
set(FW_FONT_FILES "")
foreach(font /usr/share/fonts/truetype/lato/Lato-Bold.ttf /usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf
             /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  if(EXISTS ${font})
    list(APPEND FW_FONT_FILES "SHELL:--preload-file ${font}@${font}")
  endif()
endforeach()
add_executable(fangwood src/app/main.cpp)
target_link_libraries(fangwood PRIVATE fw_app)
target_link_options(fangwood PRIVATE ${FW_WEB_LINK} -sENVIRONMENT=web,worker
  -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=FS
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/save.js"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/navmesh@/navmesh"
  ${FW_FONT_FILES})
set_target_properties(fangwood PROPERTIES LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/save.js;${CMAKE_BINARY_DIR}/navmesh/.baked")
add_dependencies(fangwood navmesh)
# The page, and the server that gives it the headers threads need.
add_custom_command(TARGET fangwood POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html
  VERBATIM)
