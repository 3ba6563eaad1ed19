# The demo location's meshes and skeletons: tools/make_meshes.py writes them as OGRE XML into
# tools/meshes/ (committed); the build turns each into a binary mesh or skeleton in
# game/resources/meshes/ with OgreXMLConverter (Debian's ogre-1.12-tools). The binary files are
# build output, not committed.
find_program(OGRE_XML_CONVERTER OgreXMLConverter)
file(GLOB DEMO_MESH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/meshes/*.mesh.xml
     ${CMAKE_SOURCE_DIR}/tools/meshes/*.skeleton.xml)
if(NOT OGRE_XML_CONVERTER)
  message(WARNING "OgreXMLConverter not found (ogre-1.12-tools): the demo meshes are not built")
elseif(DEMO_MESH_SOURCES)
  set(DEMO_MESH_DIR ${CMAKE_SOURCE_DIR}/game/resources/meshes)
  set(DEMO_MESH_WORK ${CMAKE_BINARY_DIR}/demo_meshes)
  file(MAKE_DIRECTORY ${DEMO_MESH_WORK})
  set(DEMO_MESHES)
  foreach(source ${DEMO_MESH_SOURCES})
    get_filename_component(xml_name ${source} NAME)
    string(REGEX REPLACE "\\.xml$" "" mesh_name ${xml_name})
    # Written in this build folder and renamed into place, so that builds in other folders never
    # leave a half-written mesh in the shared game folder.
    add_custom_command(
      OUTPUT ${DEMO_MESH_DIR}/${mesh_name}
      COMMAND ${OGRE_XML_CONVERTER} -q -log ${DEMO_MESH_WORK}/converter.log ${source}
              ${DEMO_MESH_WORK}/${mesh_name}
      COMMAND ${CMAKE_COMMAND} -E rename ${DEMO_MESH_WORK}/${mesh_name} ${DEMO_MESH_DIR}/${mesh_name}
      DEPENDS ${source}
      WORKING_DIRECTORY ${DEMO_MESH_WORK}
      VERBATIM)
    list(APPEND DEMO_MESHES ${DEMO_MESH_DIR}/${mesh_name})
  endforeach()
  add_custom_target(demo_meshes ALL DEPENDS ${DEMO_MESHES})
  # The program and the tests that load the demo location need them.
  foreach(target kestrov test_game test_integration test_battle)
    if(TARGET ${target})
      add_dependencies(${target} demo_meshes)
    endif()
  endforeach()
endif()
