/*
 * Parses the command line, then exits early or runs the application.
 */
#include "app/AppOptions.hpp"
#include "app/Application.hpp"

int main(int argc, char** argv) {
  bk::AppOptions options;
  if (auto exit = bk::AppOptions::parse(argc, argv, options)) return *exit;
  bk::Application app;
  return app.run(options);
}
