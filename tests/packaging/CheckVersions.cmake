# cmake -DVERSION=x.y.z -DPACKAGING=folder -P CheckVersions.cmake: the changelog's newest entry,
# the metainfo's newest release and the manual pages name VERSION.
function(expect_match file pattern)
  file(READ ${PACKAGING}/${file} text)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${file} does not name version ${VERSION} (looked for: ${pattern})")
  endif()
endfunction()

string(REPLACE "." "\\." version "${VERSION}")
expect_match(changelog "^mivaro \\(${version}\\) ")
expect_match(io.github.mivaro.Mivaro.metainfo.xml "<releases>[ \n]*<release version=\"${version}\"")
expect_match(mivaro.1 "^\\.TH MIVARO 1 \"[^\"]*\" \"Mivaro ${version}\"")
expect_match(mivaro-cli.1 "^\\.TH MIVARO-CLI 1 \"[^\"]*\" \"Mivaro ${version}\"")
