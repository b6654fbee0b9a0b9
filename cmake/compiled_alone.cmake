# Sources compiled on their own rather than in a batch (cmake/layers.cmake):
# each defines file-local names (in an anonymous namespace, or brought in by a
# using-declaration) that another source of its target defines too, or its
# using-directives would reach the sources after it. A new source that clashes
# so goes here, by its path below the source tree.
set(ORVEX_COMPILED_ALONE
  # Grid columns, colours and money formatting of each key's own file.
  sale/discount_line.cpp sale/discount_keys.cpp sale/food_preparation_keys.cpp
  sale/ring_up_write.cpp sale/ring_up_refusals.cpp
  tender/subtotal_keys.cpp tender/cash.cpp
  tabs/open_tab_account.cpp tabs/open_save_tab_keys.cpp tabs/tab_file_grid.cpp
  catalogue/plu_form_layout.cpp
  exchange/irc_send.cpp exchange/irc_form_layout.cpp exchange/stock_batches.cpp
  backoffice/stock_report_layout.cpp backoffice/clerk_setup.cpp
  labels/barcode_label_layout.cpp
  utilities/plu_csv_import.cpp utilities/jxf_import.cpp
  platform/forms/list_view.cpp
  platform/print/cups/cups_spooler.cpp
  # Inlined beside its batch, an optimised build's std::variant gives a false
  # "may be used uninitialized" warning here.
  platform/db/sql_condition.cpp
  tools/orvex-scenario/expect_screen.cpp tools/orvex-scenario/expect_secrets.cpp
  tender/product_posting.cpp
  # Using-directives at file scope.
  sale/read_discount_lines.cpp sale/read_item_lines.cpp sale/sale_line_reader.cpp
  sale/read_correction_lines.cpp sale/sale_so_far.cpp
  catalogue/plu_save.cpp catalogue/plu_search.cpp catalogue/plu_field_entry.cpp
  catalogue/plu_form.cpp catalogue/stock_amendment.cpp
  common/veldo_tables.cpp common/media_tables.cpp
  # Tests: helpers and fixtures of the same name in several files.
  tests/app/button_table_repair_test.cpp tests/app/kept_log_lines_at_start_test.cpp
  tests/app/log_of_another_program_test.cpp tests/app/open_sale_across_the_upgrade_test.cpp
  tests/app/part_payment_crash_test.cpp tests/app/sale_screen_keys_test.cpp
  tests/app/sale_screen_load_test.cpp tests/app/sale_so_far_test.cpp
  tests/app/scale_dialogue_test.cpp tests/app/settlement_set_aside_test.cpp
  tests/app/startup_checks_test.cpp tests/app/startup_test.cpp
  tests/app/storage_one_place_test.cpp tests/app/tab_bill_held_back_test.cpp
  tests/app/tab_settlement_crash_test.cpp tests/app/tab_visit_files_test.cpp
  tests/catalogue/plu_save_test.cpp tests/catalogue/plu_shown_values_test.cpp
  tests/catalogue/plu_stock_figures_test.cpp
  tests/readers/label_readers_test.cpp
  tests/reports/day_close_crash_test.cpp
  tests/tabs/consolidated_bill_lines_test.cpp tests/tabs/counter_reading_test.cpp
  tests/tabs/restarted_close_level_test.cpp tests/tabs/storage_lean_cases_test.cpp
  tests/app/sale_file_check_test.cpp tests/app/pending_work_put_back_test.cpp
  tests/app/set_aside_record_test.cpp tests/tabs/parked_sale_round_trip_test.cpp
  # Tests whose names would hide or shadow another file's (warnings of their own).
  tests/app/booked_close_aside_test.cpp tests/app/filed_transaction_put_back_test.cpp
  tests/db/recordset_find_test.cpp tests/db/transaction_test.cpp
  tests/print/qt/pdf_rendering_test.cpp
  # Tests with using-directives at file scope.
  tests/common/pending_work_test.cpp tests/tabs/storage_names_said_test.cpp
  tests/tabs/storage_swapped_folder_test.cpp tests/tabs/storage_crash_test.cpp
  tests/tabs/storage_own_files_test.cpp tests/tabs/parked_sale_reading_test.cpp
)

# Sources of the list above that compile together with the same warnings, one
# file each group ("+" between sources): kept out of their target's batches,
# but reading the headers once. None of a group's sources but the last brings
# in a name by a using-declaration that a later one uses to mean another, and
# no source with a using-directive is in a group. A source whose class derives
# from a file-local one warns when included, so it stays alone.
set(ORVEX_COMPILED_TOGETHER
  "tests/app/booked_close_aside_test.cpp+tests/app/part_payment_crash_test.cpp+tests/app/sale_screen_keys_test.cpp+tests/app/sale_screen_load_test.cpp"
  "tests/app/button_table_repair_test.cpp+tests/app/filed_transaction_put_back_test.cpp+tests/app/log_of_another_program_test.cpp+tests/app/open_sale_across_the_upgrade_test.cpp"
  "tests/app/kept_log_lines_at_start_test.cpp+tests/app/pending_work_put_back_test.cpp+tests/app/sale_file_check_test.cpp+tests/app/sale_so_far_test.cpp"
  "tests/app/scale_dialogue_test.cpp+tests/app/set_aside_record_test.cpp+tests/app/tab_bill_held_back_test.cpp+tests/app/tab_settlement_crash_test.cpp"
  "tests/app/startup_checks_test.cpp+tests/app/startup_test.cpp+tests/app/tab_visit_files_test.cpp"
  "tests/tabs/consolidated_bill_lines_test.cpp+tests/tabs/parked_sale_round_trip_test.cpp"
)
