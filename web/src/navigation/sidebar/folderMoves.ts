// Moving a folder inside a nested folder list, as the sidebar trees' cached answers hold them.

interface NestedFolder<F> {
  id: number;
  children?: F[];
}

/** The list without the folder `id` (at any depth), and that folder. */
export function takeFolder<F extends NestedFolder<F>>(folders: readonly F[], id: number): { rest: F[]; taken: F | null } {
  let taken: F | null = null;
  const rest = folders
    .filter((folder) => (folder.id === id ? ((taken = folder), false) : true))
    .map((folder) => {
      const inner = takeFolder(folder.children ?? [], id);
      taken ??= inner.taken;
      return inner.taken ? { ...folder, children: inner.rest } : folder;
    });
  return { rest, taken };
}

/** The list with `moved` appended to the children of the folder `targetId` (at any depth). */
export const putFolder = <F extends NestedFolder<F>>(folders: readonly F[], moved: F, targetId: number): F[] =>
  folders.map((folder) =>
    folder.id === targetId ? { ...folder, children: [...(folder.children ?? []), moved] } : { ...folder, children: putFolder(folder.children ?? [], moved, targetId) },
  );
