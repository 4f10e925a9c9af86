// While the board is shown, the environment's empty-field flag is copied into the shared
// page state, which the task details read.

import { useQuery } from "@tanstack/react-query";
import { useEffect } from "react";
import { useEnterprise } from "../../core/enterprise/EnterpriseProvider";
import { hiddenInputNullQuery } from "./boardQueries";

export function useEmptyFieldFlag(environmentId: number): void {
  const { state, dispatch } = useEnterprise();
  const { data } = useQuery(hiddenInputNullQuery(environmentId, state.refresh));
  useEffect(() => {
    if (!data) return;
    dispatch({ type: "SET_INPUT_EMPTY", payload: data.ishidden });
    dispatch({ type: "SET_INPUT_EMPTY_ID", payload: data.id });
  }, [data, dispatch]);
}
