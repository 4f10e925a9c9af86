// One menu item per enterprise of the user: picking one switches to it and opens it.

import { useNavigate } from "react-router";
import { DropdownMenuItem } from "../../kit/ui/dropdown-menu";
import { useEnterpriseContext } from "./enterpriseContext";
import type { useUserEnterprises } from "./enterpriseQueries";

type Membership = NonNullable<ReturnType<typeof useUserEnterprises>["data"]>[number];

export function EnterpriseSwitchItems({ memberships }: { memberships: readonly Membership[] }) {
  const navigate = useNavigate();
  const { handleEnterpriseChange } = useEnterpriseContext();
  return memberships.map(({ enterprise }) => (
    <DropdownMenuItem
      key={enterprise.uuid}
      onSelect={() => {
        void handleEnterpriseChange(enterprise);
        void navigate(`/c/${enterprise.uuid}`);
      }}
    >
      {enterprise.name}
    </DropdownMenuItem>
  ));
}
