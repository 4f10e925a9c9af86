// The environment's view tabs, in their least form: the view list is read (a 403 leaves
// the environment as the board does) and no tab is drawn yet.

import { useQuery } from "@tanstack/react-query";
import { useEffect } from "react";
import { useNavigate } from "react-router";
import { useEnvironmentContext } from "../../core/currentEnvironment/environmentContext";
import { failureStatus } from "../../core/http/httpFailure";
import { leaveForbiddenEnvironment } from "../board/forbiddenBoard";
import { environmentViewsQuery } from "./saved/environmentViewsQuery";

export function EnvironmentViewTabs({ enterpriseUuid }: { enterpriseUuid: string }) {
  const { environment, setEnvironment } = useEnvironmentContext();
  const navigate = useNavigate();
  const status = failureStatus(useQuery(environmentViewsQuery(environment?.id)).error);
  const environmentUuid = environment?.uuid;
  useEffect(() => {
    if (status !== 403 || !environmentUuid) return;
    leaveForbiddenEnvironment({ enterpriseUuid, environmentUuid, clearEnvironment: () => setEnvironment(null), navigate: (to, options) => void navigate(to, options) });
  }, [status, enterpriseUuid, environmentUuid, setEnvironment, navigate]);
  return null;
}
