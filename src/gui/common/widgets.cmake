# Small widgets of our own: a link-styled label, a date field that reads
# typed Dutch dates, and the balloon hint.
target_sources(pc_gui PRIVATE
  link_label.cpp link_label.h
  date_field.cpp date_field.h
  commit_on_enter.cpp commit_on_enter.h
  balloon_hint.cpp balloon_hint.h)
