/*
 * Lists attached cameras through libgphoto2 and fetches one picture from a camera. Each public
 * call creates its own context and releases it before returning, so no camera state survives
 * between calls. A fetch opens the camera, searches its folders from the root, copies the chosen
 * file to a temporary file and hands that path to the image importer.
 */
#include "output/camera.h"

#include <gphoto2/gphoto2.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "imaging/codecs/import_image_file.h"

namespace output {

namespace {

// The newest file of a folder tree, depth first, the later entry winning.
bool LatestFile(Camera* camera, GPContext* context, const std::string& folder, std::string* dir,
                std::string* name) {
  bool found = false;
  CameraList* list = nullptr;
  gp_list_new(&list);
  if (gp_camera_folder_list_files(camera, folder.c_str(), list, context) >= GP_OK) {
    const int n = gp_list_count(list);
    const char* file = nullptr;
    // The position in the listing decides, not a date. The name is copied here because it points
    // into the list, which is reset below for the folders.
    if (n > 0 && gp_list_get_name(list, n - 1, &file) >= GP_OK) {
      *dir = folder, *name = file, found = true;
    }
  }
  gp_list_reset(list);
  if (gp_camera_folder_list_folders(camera, folder.c_str(), list, context) >= GP_OK) {
    for (int i = 0; i < gp_list_count(list); ++i) {
      const char* sub = nullptr;
      if (gp_list_get_name(list, i, &sub) < GP_OK) continue;
      // The root already ends in a slash, so "/" and "DCIM" give "/DCIM", while "/DCIM" and "100"
      // give "/DCIM/100".
      const std::string path = (folder == "/" ? "/" : folder + "/") + sub;
      // The recursive call stands first so that it still runs once found is true; a later
      // subfolder can then replace the earlier result.
      found = LatestFile(camera, context, path, dir, name) || found;
    }
  }
  gp_list_free(list);
  return found;
}

}  // namespace

std::vector<std::string> Cameras() {
  std::vector<std::string> names;
  GPContext* context = gp_context_new();
  CameraList* list = nullptr;
  gp_list_new(&list);
  if (gp_camera_autodetect(list, context) >= GP_OK) {
    for (int i = 0; i < gp_list_count(list); ++i) {
      const char *model = nullptr, *port = nullptr;
      gp_list_get_name(list, i, &model);
      gp_list_get_value(list, i, &port);
      names.push_back(std::string(model ? model : "?") + " (" + (port ? port : "?") + ")");
    }
  }
  gp_list_free(list);
  gp_context_unref(context);
  return names;
}

imaging::RasterPtr FetchLatestImage(std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  GPContext* context = gp_context_new();
  Camera* camera = nullptr;
  gp_camera_new(&camera);
  imaging::RasterPtr image;
  const int opened = gp_camera_init(camera, context);
  std::string dir, name;
  if (opened < GP_OK) {
    *error = opened == GP_ERROR_MODEL_NOT_FOUND ? kNoCamera : gp_result_as_string(opened);
  } else if (!LatestFile(camera, context, "/", &dir, &name)) {
    *error = "no image on the camera";
  } else {
    // The file is copied into a private temporary file, decoded, removed.
    const char* tmp = std::getenv("TMPDIR");
    // mkstemp overwrites the X characters in place, so path afterwards holds the real name used
    // for decoding and removal.
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/lumenta-camera-XXXXXX";
    const int fd = mkstemp(path.data());
    CameraFile* file = nullptr;
    if (fd >= 0 && gp_file_new_from_fd(&file, fd) >= GP_OK &&
        gp_camera_file_get(camera, dir.c_str(), name.c_str(), GP_FILE_TYPE_NORMAL, file, context) >= GP_OK) {
      image.reset(codecs::ImportImageFile(path));
      if (!image) *error = "the camera's image cannot be read";
    } else {
      *error = "the image cannot be fetched from the camera";
      // Once the CameraFile exists it owns the descriptor and closes it when released, so it is
      // closed by hand only if that object was not created.
      if (fd >= 0 && !file) close(fd);
    }
    if (file) gp_file_unref(file);
    if (fd >= 0) unlink(path.c_str());
  }
  gp_camera_exit(camera, context);
  gp_camera_unref(camera);
  gp_context_unref(context);
  return image;
}

}  // namespace output
