# Box2D 2.4.1, built from third_party/box2d (our copy; third_party/box2d/FLAIL.md lists what we
# changed) for every build, the browser's included. Always optimised, also in debug and sanitizer
# builds, whose global instrumentation it still gets: the physics tests would crawl at -O0.
file(GLOB_RECURSE FLAIL_BOX2D_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/third_party/box2d/src/*.cpp)
add_library(box2d STATIC ${FLAIL_BOX2D_SOURCES})
add_library(box2d::box2d ALIAS box2d)
target_include_directories(box2d SYSTEM PUBLIC ${CMAKE_SOURCE_DIR}/third_party/box2d/include)
target_include_directories(box2d PRIVATE ${CMAKE_SOURCE_DIR}/third_party/box2d/src)
target_compile_options(box2d PRIVATE -O2 -w)
target_compile_definitions(box2d PRIVATE B2_PROFILE_TIMER_OFF)
# The broadphase's fat margin round every shape (bench/README.md has the figures it was chosen by).
# -DFLAIL_BOX2D_AABB_EXTENSION=0.1f builds the release's margin (for measuring against it).
if(NOT DEFINED FLAIL_BOX2D_AABB_EXTENSION)
  set(FLAIL_BOX2D_AABB_EXTENSION 0.2f)
endif()
target_compile_definitions(box2d PRIVATE FLAIL_AABB_EXTENSION=${FLAIL_BOX2D_AABB_EXTENSION})
set_target_properties(box2d PROPERTIES POSITION_INDEPENDENT_CODE ON)
