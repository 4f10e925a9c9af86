// Which columns or fields a user shows in a view: a browser copy per view and
// environment, and one server copy for the user that replaces it when the view opens.

import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";
import { apiClient } from "../../../core/http/clients";
import { readLocalJson, writeLocal } from "../../../kit/storage";
import { useFlushedDebounce } from "./useFlushedDebounce";

export type ColumnVisibility = Record<string, boolean>;

export const COLUMN_VISIBILITY_SAVE_DEBOUNCE_MS = 1000;
const PREFERENCE_PATH = "/environment/preferences/column-visibility";

export const columnVisibilityKey = (viewName: string, environmentUuid: string) => `view-columns:${viewName}_${environmentUuid}`;

function readVisibility(value: unknown): ColumnVisibility {
  if (typeof value !== "object" || value === null || Array.isArray(value)) return {};
  return Object.fromEntries(Object.entries(value).filter((entry): entry is [string, boolean] => typeof entry[1] === "boolean"));
}

const storedVisibility = (viewName: string, uuid: string | null | undefined): ColumnVisibility =>
  uuid ? readVisibility(readLocalJson(columnVisibilityKey(viewName, uuid))) : {};

async function fetchServerVisibility(): Promise<ColumnVisibility> {
  const answer = (await apiClient.get(PREFERENCE_PATH)).data as { data?: unknown } | null;
  return readVisibility(answer?.data);
}

const sendVisibility = (visibility: ColumnVisibility) => apiClient.patch(PREFERENCE_PATH, { column_visibility: visibility });

export function useColumnVisibility(viewName: string, environmentUuid: string | null | undefined) {
  const scope = environmentUuid ? `${viewName}_${environmentUuid}` : null;
  const [entry, setEntry] = useState(() => ({ scope, visibility: storedVisibility(viewName, environmentUuid) }));
  if (entry.scope !== scope) setEntry({ scope, visibility: storedVisibility(viewName, environmentUuid) });
  const columnVisibility = entry.scope === scope ? entry.visibility : storedVisibility(viewName, environmentUuid);
  // Leaving the view or the environment sends a pending write instead of dropping it.
  const scheduleSend = useFlushedDebounce(scope);
  const latestRef = useRef(columnVisibility);
  useLayoutEffect(() => {
    latestRef.current = columnVisibility;
  });

  useEffect(() => {
    if (environmentUuid) writeLocal(columnVisibilityKey(viewName, environmentUuid), JSON.stringify(columnVisibility));
  }, [viewName, environmentUuid, columnVisibility]);

  useEffect(() => {
    if (!scope) return;
    let live = true;
    fetchServerVisibility()
      .then((server) => {
        if (live && Object.keys(server).length > 0) setEntry((current) => (current.scope === scope ? { scope, visibility: server } : current));
      })
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, [scope]);

  const setColumnVisibilityValue = useCallback(
    (columnId: string, visible: boolean) => {
      const visibility = { ...latestRef.current, [columnId]: visible };
      latestRef.current = visibility;
      setEntry((current) => ({ ...current, visibility }));
      scheduleSend(() => void sendVisibility(visibility).catch(() => undefined), COLUMN_VISIBILITY_SAVE_DEBOUNCE_MS);
    },
    [scheduleSend],
  );

  return { columnVisibility, setColumnVisibilityValue };
}
