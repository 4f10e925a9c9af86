// The tree's layout object: written into the cached folder answer at once and saved; the
// server's answer replaces it unless a newer layout was written meanwhile. The open-folders
// map follows the layout, else the layout memory.

import { useQueryClient } from "@tanstack/react-query";
import { useCallback, useMemo, useRef, useState } from "react";
import { queryKeys } from "../../../core/query/queryKeys";
import { saveSidebarStyle } from "../../../environments/environmentFolders";
import type { FolderAnswer } from "../../../environments/environmentRecords";
import { withOpenFlag, type Layout } from "../../layoutOrder";
import { readLayoutNavState, writeLayoutNavState } from "../../layoutNavState";
import { folderItem, openFoldersOfLayout } from "./environmentTree";
import { isRecord } from "../../../kit/isRecord";

type Id = number | string | undefined;

const layoutOf = (answer: FolderAnswer | null | undefined): Layout =>
  isRecord(answer?.sidebar_style) ? answer.sidebar_style : {};

export function useLayoutWriter(enterpriseId: Id, userId: Id) {
  const queryClient = useQueryClient();
  const latest = useRef(0);
  const key = useMemo(() => queryKeys.folders(enterpriseId, userId), [enterpriseId, userId]);

  const setLayout = useCallback(
    (layout: unknown) => queryClient.setQueryData<FolderAnswer | null>(key, (answer) => (answer ? { ...answer, sidebar_style: layout } : answer)),
    [queryClient, key],
  );

  const currentLayout = useCallback(() => layoutOf(queryClient.getQueryData<FolderAnswer | null>(key)), [queryClient, key]);

  /** Answers whether the save succeeded. */
  const writeLayout = useCallback(
    async (layout: Layout): Promise<boolean> => {
      setLayout(layout);
      const mine = ++latest.current;
      try {
        const saved = await saveSidebarStyle(layout);
        if (mine === latest.current && typeof saved === "object" && saved !== null) setLayout(saved);
        return true;
      } catch {
        return false;
      }
    },
    [setLayout],
  );

  return { currentLayout, writeLayout };
}

export interface OpenFolders {
  openFolders: Record<string, boolean>;
  toggle: (folderId: number, open: boolean) => void;
}

export function useOpenFolders(answer: FolderAnswer | null | undefined, memoryKey: string | null, writer: ReturnType<typeof useLayoutWriter>): OpenFolders {
  const style = answer?.sidebar_style;
  const fromSource = useMemo(
    () => (style !== undefined && style !== null ? openFoldersOfLayout(style) : readLayoutNavState(memoryKey).openFoldersById),
    [style, memoryKey],
  );
  const [state, setState] = useState({ source: fromSource, open: fromSource });
  const current = state.source === fromSource ? state.open : fromSource;
  if (state.source !== fromSource) setState({ source: fromSource, open: fromSource });

  const { currentLayout, writeLayout } = writer;
  const toggle = useCallback(
    (folderId: number, open: boolean) => {
      const next = { ...current, [folderId]: open };
      setState((previous) => ({ ...previous, open: next }));
      writeLayoutNavState(memoryKey, { openFoldersById: next });
      void writeLayout(withOpenFlag(currentLayout(), folderItem(folderId), open));
    },
    [current, memoryKey, currentLayout, writeLayout],
  );

  return { openFolders: current, toggle };
}
