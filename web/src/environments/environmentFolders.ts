// The environment and folder screens' parts other areas open: the dialogs, the icon, the
// selected folder, the lists, the edit, delete and favourite of environments, the folder
// calls and the layout object.

export { FolderProvider, useFolderContext, SELECTED_FOLDER_KEY, type SelectedFolder } from "./folders/FolderProvider";
export { CreateFolderOrEnvironmentDialog } from "./folders/CreateFolderOrEnvironmentDialog";
export { RegisterEnvironmentDialog } from "./folders/RegisterEnvironmentDialog";
export { EditEnvironmentDialog } from "./folders/EditEnvironmentDialog";
export { DeleteConfirmDialog } from "./folders/DeleteConfirmDialog";
export { DeleteEnvironmentDialog } from "./folders/DeleteEnvironmentDialog";
export { EnvironmentSharedCardsBox, type SharedCardsChoice } from "./folders/EnvironmentSharedCardsBox";
export { MoveFolderDialog } from "./folders/MoveFolderDialog";
export { NewSubfolderDialog } from "./folders/NewSubfolderDialog";
export { EnvironmentIcon, type EnvironmentIconSize } from "./folders/EnvironmentIcon";
export { FolderTreePicker, folderEntries } from "./folders/FolderTreePicker";
export {
  environmentsByPermissionQuery,
  environmentsQuery,
  folderByIdQuery,
  foldersQuery,
  folderTrees,
  normalizedEnvironments,
  sharedCardsPreviewQuery,
  tagsQuery,
} from "./folders/folderQueries";
export { FAVORITE_CHANGED_EVENT, toggleFavorite, useDeleteEnvironmentMutation, useUpdateEnvironmentMutation } from "./folders/environmentMutations";
export { changeFolderAnswer, favoriteIds } from "./folders/folderAnswer";
export * from "./folders/folderApi";
export * from "./folders/sidebarStyle";
