// The task details' part of the address: `task_id` (the shown card), `open_subtask` (a
// subtask to open inside it) and `tab`; every change replaces the history entry.

import { parseAsString, useQueryStates } from "nuqs";

const ADDRESS_KEYS = { task_id: parseAsString, open_subtask: parseAsString, tab: parseAsString };

export function useTaskAddress() {
  const [address, setAddress] = useQueryStates(ADDRESS_KEYS, { history: "replace", shallow: false });
  return { taskId: address.task_id, subtaskToOpen: address.open_subtask, tab: address.tab, setAddress };
}

export type SetTaskAddress = ReturnType<typeof useTaskAddress>["setAddress"];
