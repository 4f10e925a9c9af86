// "tips", the last step: once the current enterprise has loaded, the celebration is made
// due and the user enters the enterprise, where the completion dialog waits.

import { useEffect, useRef } from "react";
import { useNavigate } from "react-router";
import { useEnterpriseContext } from "../../../core/enterprise/enterpriseContext";
import { navigateToEnterpriseWhenReady } from "../../../core/enterprise/navigateToEnterpriseWhenReady";
import { PageSpinner } from "../../../kit/feedback/skeletons";
import { startCelebration } from "../celebration";

export function TipsStep() {
  const navigate = useNavigate();
  const { enterprise, isEnterpriseLoading } = useEnterpriseContext();
  const started = useRef(false);

  useEffect(() => {
    if (isEnterpriseLoading || started.current) return;
    started.current = true;
    startCelebration();
    if (enterprise?.uuid) void navigateToEnterpriseWhenReady(navigate, enterprise.uuid);
    else void navigate("/", { replace: true });
  }, [enterprise?.uuid, isEnterpriseLoading, navigate]);

  return <PageSpinner />;
}
