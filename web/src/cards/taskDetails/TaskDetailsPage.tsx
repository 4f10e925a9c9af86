// The card's own page (route t/:task_id/card): the task details inside the page frame.
// The card is pushed on the stack; opened without a way back and outside an environment's
// address, the address gains the card's environment. A card the service refused shows the
// refusal in place of the details.

import { useEffect } from "react";
import { useLocation, useNavigate, useParams } from "react-router";
import { useOptionalEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { PageShell } from "../../kit/page/PageShell";
import { useTaskDetails, type TaskPageState } from "../TaskDetailsProvider";
import { TaskDetailsFrame } from "./TaskDetailsFrame";
import { TaskRefusedNotice } from "./TaskRefusedNotice";
import { enterpriseSegmentOf, environmentSegmentOf, taskPagePath } from "./taskPaths";
import { useShownCard } from "./useShownCard";

export function TaskPage() {
  const { task_id: taskId = "" } = useParams();
  const { loadTask, releaseTask, setReadOnly, refusal, stack } = useTaskDetails();
  const { pathname, state } = useLocation();
  const navigate = useNavigate();
  const pageState = state as TaskPageState | null;
  const readOnly = pageState?.readOnly === true;
  const enterprise = useOptionalEnterpriseContext()?.enterprise?.uuid ?? enterpriseSegmentOf(pathname);
  const { environment, details } = useShownCard();

  useEffect(() => {
    if (!taskId) return;
    setReadOnly(readOnly);
    loadTask(taskId);
    return () => releaseTask(taskId);
  }, [taskId, readOnly, loadTask, releaseTask, setReadOnly]);

  const environmentUuid = details.cardUuid === taskId ? environment?.uuid : undefined;
  const hasReturn = !!pageState?.taskReturnPath;
  // The address with the environment is another route, where the page is made anew: the card
  // is shown there only, so nothing opened on it is closed by the move.
  const moving = !hasReturn && !environmentSegmentOf(pathname) && !!environmentUuid && !!enterprise;
  useEffect(() => {
    if (!moving || !environmentUuid || !enterprise) return;
    void navigate(taskPagePath(enterprise, taskId, environmentUuid), { replace: true, state });
  }, [moving, environmentUuid, enterprise, taskId, navigate, state]);

  // Opened again, the card is on the stack while it is asked for anew.
  const refused = refusal?.uuid === taskId && !stack.includes(taskId) ? refusal : null;

  return (
    <PageShell hideSearch className="p-0">
      {refused ? <TaskRefusedNotice status={refused.status} home={enterprise ? `/c/${enterprise}` : "/"} /> : !moving && <TaskDetailsFrame />}
    </PageShell>
  );
}
