// The page while offline: environment views and tasks work from the offline store; any
// other page gives way to a notice, under the environment's header when the address
// names the selected environment.

import { useContext, type ReactNode } from "react";
import { useLocation } from "react-router";
import { EnvironmentContext } from "../../core/currentEnvironment/environmentContext";
import { useNetwork } from "../../core/NetworkProvider";
import { EnvironmentHeader } from "../../environments/environmentHeader";
import { OfflineContentNotice } from "../../kit/feedback/OfflineContentNotice";
import { environmentUuidOf } from "../layoutNavState";
import { worksOffline } from "./offlinePages";

export function OfflineGate({ children }: { children: ReactNode }) {
  const { isOnline } = useNetwork();
  const { pathname } = useLocation();
  const environment = useContext(EnvironmentContext)?.environment ?? null;
  if (isOnline || worksOffline(pathname)) return children;
  const named = environmentUuidOf(pathname);
  return (
    <div role="alert" className="flex flex-1 flex-col gap-4 p-6">
      {environment && named === environment.uuid && <EnvironmentHeader environment={environment} />}
      <OfflineContentNotice />
    </div>
  );
}
