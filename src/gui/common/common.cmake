target_sources(pc_gui PRIVATE
  qt_text.cpp qt_text.h
  window_page.cpp window_page.h
  window_services.h
  window_host.h
  window_seams.h
  qt_seams.cpp qt_seams.h
  index_indicator.cpp index_indicator.h
  send_mail.cpp send_mail.h)
