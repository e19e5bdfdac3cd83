# Included from src/CMakeLists.txt. The program's pictures are drawn with
# cairo at build time (the generic icons are taken from the theme PNGs under
# icons/theme) and embedded into the display-free interface library as one
# generated source.
add_executable(make_pictures ${CMAKE_CURRENT_LIST_DIR}/icons/make_pictures.cpp)
target_link_libraries(make_pictures PRIVATE PkgConfig::CAIRO)
set_target_properties(make_pictures PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

file(GLOB theme_pngs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/icons/theme/*/*.png)
set(pictures_dir ${CMAKE_BINARY_DIR}/generated/pictures)
set(KORV_PICTURES_SOURCE ${CMAKE_BINARY_DIR}/generated/resource_data.cpp)
add_custom_command(
  OUTPUT ${KORV_PICTURES_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${pictures_dir}
  COMMAND make_pictures ${CMAKE_CURRENT_LIST_DIR}/icons/theme ${pictures_dir} ${KORV_PICTURES_SOURCE}
  DEPENDS make_pictures ${theme_pngs}
  COMMENT "Drawing the program's pictures")
