# On x86-64 ELF systems the PalmDoc block loop is built a second time, for
# processors with AVX2 and BMI, and the decoder picks that build when the
# processor it runs on has them.
function(quorvex_add_doc_blocks_avx2 target)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$" AND NOT WIN32
     AND NOT APPLE AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    set(source ${PROJECT_SOURCE_DIR}/palmdoc/doc_blocks_avx2.cc)
    target_sources(${target} PRIVATE ${source})
    set_source_files_properties(${source} PROPERTIES
      COMPILE_OPTIONS "-mavx2;-mbmi")
    target_compile_definitions(${target} PRIVATE QUORVEX_DOC_BLOCKS_AVX2)
  endif()
endfunction()
